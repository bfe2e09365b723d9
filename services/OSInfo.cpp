/*
 * Names the running system from the device profile's strings, takes a version out of them, and
 * compares version texts numerically. Both getters go through workOut, which fills the shared
 * static strings once; the comparisons then need no device.
 */
#include "services/OSInfo.h"

#include <array>
#include <sstream>
#include <vector>

#include "platform/io/DeviceProfile.h"
#include "services/BaseClass.h"

namespace mellowcap {

namespace {

std::vector<std::string> words(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  std::string w;
  while (in >> w) out.push_back(w);
  return out;
}

// Reads up to three parts: "10.2b" gives {10, 2, 0}. The "-1" of an unknown version has no leading
// digit, so it compares as 0.0.0.
std::array<long long, 3> versionParts(const std::string& ver) {
  std::array<long long, 3> parts{0, 0, 0};
  size_t start = 0;
  for (int i = 0; i < 3 && start <= ver.size(); ++i) {
    size_t end = ver.find('.', start);
    const std::string part = ver.substr(start, end == std::string::npos ? std::string::npos : end - start);
    long long n = 0;
    for (char c : part) {
      if (c < '0' || c > '9') break;
      // Stops taking digits from 10^12 on, so a long run of digits cannot overflow n.
      if (n < 1000000000000LL) n = n * 10 + (c - '0');
    }
    parts[i] = n;
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return parts;
}

}  // namespace

void OSInfo::workOut() {
  if (known_) return;
  const platform::DeviceProfile& device = platform::DeviceProfile::current();
  if (device.manufacturer.find("iOS") != std::string::npos) {
    name_ = "ios";
  } else if (device.manufacturer.find("Android") != std::string::npos) {
    name_ = "android";
  } else if (device.os.find("Windows") != std::string::npos) {
    name_ = "windows";
  } else {
    name_ = "other";
  }
  ver_ = "-1";
  const std::vector<std::string> w = words(device.os);
  // With too few words "-1" stays; "iPhone OS 16.2" gives "16.2".
  if (name_ == "ios" && w.size() >= 3) ver_ = w[2];
  if (name_ == "windows" && w.size() >= 2) ver_ = w[1];
  known_ = true;
}

const std::string& OSInfo::osName() {
  workOut();
  return name_;
}

const std::string& OSInfo::osVer() {
  workOut();
  return ver_;
}

int OSInfo::compCurrentOSVer(const std::string& targetVer, std::string* error) {
  if (isAndroid()) {
    const std::string text = "Android のバージョン比較は未サポートです。";
    BaseClass::logError("OSInfo", text);
    // -1 is also an ordinary "older" result, so only this text tells the two apart; on other
    // systems `error` is left untouched.
    if (error) *error = text;
    return -1;
  }
  return compOSVer(osVer(), targetVer);
}

int OSInfo::compOSVer(const std::string& ver1, const std::string& ver2) {
  const auto a = versionParts(ver1);
  const auto b = versionParts(ver2);
  for (int i = 0; i < 3; ++i) {
    if (a[i] > b[i]) return 1;
    if (a[i] < b[i]) return -1;
  }
  return 0;
}

void OSInfo::resetForTest() {
  known_ = false;
  name_.clear();
  ver_.clear();
}

}  // namespace mellowcap
