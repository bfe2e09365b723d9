#include "services/MyShare.h"

namespace mellowcap {

MyShare::MyShare() : BaseClass("MyShare") { isSupportedPlatform = false; }

void MyShare::shareStrImage(const std::string&, std::shared_ptr<platform::BitmapData>, const std::string&) {
  if (!isSupportedPlatform) {
    logWarning("no share sheet on this device");
    return;
  }
}

}  // namespace mellowcap
