#pragma once
#include <memory>
#include <string>
#include <vector>

#include "tests/support/AppRig.h"
#include "app/Main.h"
#include "platform/sound/SilentSoundDevice.h"
#include "platform/sound/SoundLibrary.h"

namespace mellowcap::testing {

// The application object on the virtual clock, with the silent sound device as the program's
// device and an empty sound library that a test fills with sounds of known lengths.
class SoundRig {
 public:
  SoundRig() : main(rig.start()) {
    platform::SoundLibrary::resetShared();
    device = std::make_shared<platform::SilentSoundDevice>(rig.runtime->clock());
    platform::SoundDevice::setCurrent(device);
  }
  ~SoundRig() {
    platform::SoundDevice::reset();
    platform::SoundLibrary::resetShared();
  }

  // A silent library sound of that length.
  static void addSound(const std::string& name, double ms) {
    platform::SoundLibrary::shared().add(
        name, std::make_shared<platform::SoundData>(24000, std::vector<float>(static_cast<size_t>(ms * 24), 0.0f)));
  }

  // Lets `ms` pass and runs one frame.
  void frame(int64_t ms) {
    rig.runtime->virtualClock()->advance(ms);
    rig.runtime->loop().runFrame();
  }
  // Runs frames of 1/24 s (rounded to whole milliseconds, as 42 ms) for about `ms`.
  void play(int64_t ms) {
    for (int64_t t = 0; t < ms; t += 42) frame(42);
  }

  AppRig rig;
  Main& main;
  std::shared_ptr<platform::SilentSoundDevice> device;
};

}  // namespace mellowcap::testing
