#pragma once
#include <cstdint>
#include <optional>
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

  // The seed of the run's random source: the command line's, else a fresh one from the operating
  // system in the window (every game plays its own), else the fixed one headless (scripted runs
  // and tests repeat draw for draw).
  static uint64_t seedFor(Mode mode, const std::optional<uint64_t>& given);
  ~PlatformServices();
  PlatformServices(const PlatformServices&) = delete;
  PlatformServices& operator=(const PlatformServices&) = delete;

 private:
  std::shared_ptr<Files> files_;
  std::unique_ptr<HttpClient> http_;
  std::shared_ptr<SoundDevice> sound_;
};

}  // namespace platform
