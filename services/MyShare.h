#pragma once
#include <memory>
#include <string>

#include "app/BaseClass.h"

namespace platform {
class BitmapData;
}

namespace mellowcap {

// The system share sheet.
//
// Least form until the services issue: the desktop has no share sheet yet, so the service marks
// itself unsupported and sharing does nothing.
class MyShare : public BaseClass {
 public:
  MyShare();

  // When supported: suspends the application and opens the share sheet with the message, the
  // picture and the address; the sheet's closing resumes it.
  void shareStrImage(const std::string& message, std::shared_ptr<platform::BitmapData> image = nullptr,
                     const std::string& url = "");
};

}  // namespace mellowcap
