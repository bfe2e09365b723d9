/*
 * Checks the preset device profiles against the strings that tell platforms apart, then the shared
 * current profile, which can be replaced, edited in place and reset to desktop.
 */
#include "platform/io/DeviceProfile.h"

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

namespace platform {
namespace {

// Splits at runs of whitespace, so repeated blanks give no empty words and an empty text gives an
// empty list.
std::vector<std::string> words(const std::string& s) {
  std::istringstream in(s);
  std::vector<std::string> out;
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

// The game tells platforms apart by these strings: "iOS" or "Android" in the manufacturer
// string, "Windows" in the OS string, and on iOS the version as the OS string's third word.
TEST(DeviceProfileTest, PresetsReadAsTheirPlatform) {
  const DeviceProfile ios = DeviceProfile::ios();
  EXPECT_NE(ios.manufacturer.find("iOS"), std::string::npos);
  EXPECT_EQ(ios.manufacturer.find("Android"), std::string::npos);
  // Ends the test here if the third word is missing, since the next line indexes it unchecked.
  ASSERT_GE(words(ios.os).size(), 3u);
  EXPECT_EQ(words(ios.os)[2], "14.5.1");
  EXPECT_EQ(ios.osVersion, "14.5.1");

  const DeviceProfile android = DeviceProfile::android();
  EXPECT_NE(android.manufacturer.find("Android"), std::string::npos);
  EXPECT_EQ(android.manufacturer.find("iOS"), std::string::npos);

  const DeviceProfile desktop = DeviceProfile::desktop();
  EXPECT_EQ(desktop.manufacturer.find("iOS"), std::string::npos);
  EXPECT_EQ(desktop.manufacturer.find("Android"), std::string::npos);
  EXPECT_NE(desktop.os.find("Windows"), std::string::npos);
  // On desktop the version is the second word, not the third as on iOS; at() throws if the string
  // is shorter.
  EXPECT_EQ(words(desktop.os).at(1), desktop.osVersion);

  for (const auto& p : {ios, android, desktop}) {
    EXPECT_GT(p.screenResolutionX, 0) << p.name;
    EXPECT_GT(p.screenResolutionY, p.screenResolutionX) << p.name;  // portrait
    EXPECT_GT(p.dpi, 0) << p.name;
    EXPECT_EQ(p.language, "ja") << p.name;
    EXPECT_EQ(DeviceProfile::preset(p.name)->manufacturer, p.manufacturer);
  }
  // Presets are found by their name, not by the system they describe: "desktop" is known,
  // "windows" is not.
  EXPECT_FALSE(DeviceProfile::preset("windows").has_value());
}

TEST(DeviceProfileTest, CurrentIsSettableAndResets) {
  EXPECT_EQ(DeviceProfile::current().name, "desktop");
  DeviceProfile::setCurrent(DeviceProfile::ios());
  // current() gives access to the stored profile itself, so a single field can be changed without
  // setting a whole new one.
  DeviceProfile::current().screenResolutionX = 1170;
  EXPECT_EQ(DeviceProfile::current().name, "ios");
  EXPECT_EQ(DeviceProfile::current().screenResolutionX, 1170);
  DeviceProfile::reset();
  EXPECT_EQ(DeviceProfile::current().name, "desktop");
}

}  // namespace
}  // namespace platform
