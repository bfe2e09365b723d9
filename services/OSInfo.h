#pragma once
#include <string>

namespace mellowcap {

// Static facts about the platform the game runs on, from the device's manufacturer and OS
// strings: the system's name ("ios", "android", "windows" or "other") and its version. Both are
// worked out at the first ask and then kept.
class OSInfo {
 public:
  static const std::string& osName();
  // iOS: the third word of the OS string; Windows: its second word; otherwise "-1".
  static const std::string& osVer();
  static bool isIos() { return osName() == "ios"; }
  static bool isAndroid() { return osName() == "android"; }
  static bool isWindows() { return osName() == "windows"; }

  // compOSVer(osVer(), targetVer). Android versions cannot be compared this way: there the
  // result is -1 (callers treat it as "older") and `error`, when given, receives the reason.
  static int compCurrentOSVer(const std::string& targetVer, std::string* error = nullptr);
  // 1 when ver1 is the later version, -1 when ver2 is, 0 when equal. Each is read as its first
  // three "."-separated parts; a part counts its leading digits, a part without any counts 0.
  static int compOSVer(const std::string& ver1, const std::string& ver2);

  // Forgets what was worked out (tests that switch the device).
  static void resetForTest();

 private:
  static inline bool known_ = false;
  static inline std::string name_;
  static inline std::string ver_;
  static void workOut();
};

}  // namespace mellowcap
