#pragma once
#include <memory>

#include "platform/io/Settings.h"
#include "platform/shell/Runtime.h"

namespace platform {

class Files;
class HttpClient;
class SoundDevice;

// The services a running program offers the game besides the runtime core: folders, the device
// profile, HTTP, the browser opener and the sound device. Made once by the shell for its
// runtime, installed as each service's `current`, and taken down in reverse order.
class PlatformServices {
 public:
  enum class Mode { Headless, Window };

  PlatformServices(Runtime& runtime, Settings& settings, Mode mode);
  ~PlatformServices();
  PlatformServices(const PlatformServices&) = delete;
  PlatformServices& operator=(const PlatformServices&) = delete;

 private:
  std::shared_ptr<Files> files_;
  std::unique_ptr<HttpClient> http_;
  std::shared_ptr<SoundDevice> sound_;
};

}  // namespace platform
