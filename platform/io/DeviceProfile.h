#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// What the game may ask of the device: the platform's manufacturer and OS strings, the OS
// version, the screen resolution in pixels with its dots per inch, and the system language.
// The device is a setting (`--device ios|android|desktop`), so both phone paths run on the
// desktop. The game tells the platforms apart by the strings: a manufacturer string with "iOS"
// is iOS, one with "Android" is Android, and the desktop's OS string holds "Windows", so it is
// neither. The window replaces the resolution with its client area.
class DeviceProfile {
 public:
  std::string name;          // "ios", "android" or "desktop"
  std::string manufacturer;  // e.g. "Mellowcap iOS"
  std::string os;            // e.g. "iPhone OS 14.5.1 iPhone12,1": version as the third word
  std::string osVersion;     // e.g. "14.5.1"
  int screenResolutionX = 0;
  int screenResolutionY = 0;
  double dpi = 0;
  std::string language;  // ISO 639-1 code, "ja"

  static DeviceProfile ios();
  static DeviceProfile android();
  static DeviceProfile desktop();
  // Windows by the strings, as the game tells it: no iOS or Android manufacturer, and an OS
  // string with "Windows" (the desktop's).
  bool isWindows() const;

  // The preset of that name, or nothing for an unknown name.
  static std::optional<DeviceProfile> preset(std::string_view name);

  // The running device; the desktop preset until set. `reset` restores the desktop (tests).
  static DeviceProfile& current();
  static void setCurrent(DeviceProfile profile);
  static void reset();
};

}  // namespace platform
