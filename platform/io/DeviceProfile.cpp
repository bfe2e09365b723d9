/*
 * Supplies three fixed device descriptions and holds one process-wide profile, which starts as the
 * desktop one. Replacing or resetting it assigns into that same object, so references from
 * current() stay valid and see the new values.
 */
#include "platform/io/DeviceProfile.h"

namespace platform {

namespace {
// Built on first use, so it is ready even for code that runs during static initialisation.
DeviceProfile& theProfile() {
  static DeviceProfile profile = DeviceProfile::desktop();
  return profile;
}
}  // namespace

DeviceProfile DeviceProfile::ios() {
  return {.name = "ios",
          .manufacturer = "Mellowcap iOS",
          .os = "iPhone OS 14.5.1 iPhone12,1",
          .osVersion = "14.5.1",
          .screenResolutionX = 828,
          .screenResolutionY = 1792,
          .dpi = 326,
          .language = "ja"};
}

DeviceProfile DeviceProfile::android() {
  return {.name = "android",
          .manufacturer = "Mellowcap Android Linux",
          .os = "Linux 4.19.157-perf Android 11",
          .osVersion = "11",
          .screenResolutionX = 1080,
          .screenResolutionY = 2340,
          .dpi = 420,
          .language = "ja"};
}

// The desktop's resolution is the stage's until the window reports its client area.
DeviceProfile DeviceProfile::desktop() {
  return {.name = "desktop",
          .manufacturer = "Mellowcap Windows",
          .os = "Windows 10",
          .osVersion = "10",
          .screenResolutionX = 640,
          .screenResolutionY = 1120,
          .dpi = 96,
          .language = "ja"};
}

// The manufacturer is tested first and overrules the OS string, and matching is case-sensitive.
// The desktop preset passes with "Windows 10" as its OS, while the android preset is already
// rejected at its manufacturer.
bool DeviceProfile::isWindows() const {
  if (manufacturer.find("iOS") != std::string::npos || manufacturer.find("Android") != std::string::npos) return false;
  return os.find("Windows") != std::string::npos;
}

// Names must match exactly, so "iOS" gives nothing.
std::optional<DeviceProfile> DeviceProfile::preset(std::string_view name) {
  if (name == "ios") return ios();
  if (name == "android") return android();
  if (name == "desktop") return desktop();
  return std::nullopt;
}

DeviceProfile& DeviceProfile::current() { return theProfile(); }

void DeviceProfile::setCurrent(DeviceProfile profile) { theProfile() = std::move(profile); }

void DeviceProfile::reset() { theProfile() = desktop(); }

}  // namespace platform
