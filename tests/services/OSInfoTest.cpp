/*
 * Sets device strings and checks the system name, the version and the version comparisons that
 * OSInfo derives from them. OSInfo keeps what it worked out first, so the fixture clears it
 * whenever a test switches device through use() and again at the end, when the profile is put
 * back.
 */
#include <gtest/gtest.h>

#include "platform/io/DeviceProfile.h"
#include "services/OSInfo.h"

namespace mellowcap {
namespace {

class OSInfoTest : public ::testing::Test {
 protected:
  void use(platform::DeviceProfile device) {
    platform::DeviceProfile::setCurrent(std::move(device));
    OSInfo::resetForTest();
  }
  void TearDown() override {
    platform::DeviceProfile::reset();
    OSInfo::resetForTest();
  }
};

TEST_F(OSInfoTest, NameAndVersionFromTheDeviceStrings) {
  struct Case {
    const char* manufacturer;
    const char* os;
    const char* name;
    const char* ver;
  } cases[] = {
      {"Mellowcap iOS", "iPhone OS 14.5.1 iPhone12,1", "ios", "14.5.1"},
      {"Mellowcap iOS", "iPhone OS", "ios", "-1"},
      {"Mellowcap Android Linux", "Linux 4.19 Android 11", "android", "-1"},
      {"Mellowcap Windows", "Windows 10", "windows", "10"},
      {"Mellowcap Windows", "Windows", "windows", "-1"},
      {"Mellowcap Linux", "Linux 6.1", "other", "-1"},
  };
  for (const Case& c : cases) {
    platform::DeviceProfile device;
    device.manufacturer = c.manufacturer;
    device.os = c.os;
    use(device);
    EXPECT_EQ(OSInfo::osName(), c.name) << c.os;
    EXPECT_EQ(OSInfo::osVer(), c.ver) << c.os;
  }
  use(platform::DeviceProfile::ios());
  EXPECT_TRUE(OSInfo::isIos());
  EXPECT_FALSE(OSInfo::isAndroid());
  // Worked out once and kept.
  platform::DeviceProfile::setCurrent(platform::DeviceProfile::android());
  // The switch above bypasses use(), so the kept iOS answer is not cleared and must outlast the
  // change to Android.
  EXPECT_TRUE(OSInfo::isIos());
}

TEST_F(OSInfoTest, VersionComparison) {
  // Parts compare as numbers: 14.10 beats 14.9 because 10 is more than 9. A missing part is 0, a
  // fourth is ignored, and letters drop out, so 14.x equals 14.0 and 2b.1 equals 2.1.
  struct Case {
    const char* v1;
    const char* v2;
    int result;
  } cases[] = {
      {"14.5", "14.5.0", 0}, {"14.4.2", "14.5", -1}, {"15", "14.5", 1},    {"14.x", "14.0", 0},
      {"14.5.1", "14.5", 1}, {"10.0", "9.9.9", 1},   {"14.5.1.9", "14.5.1", 0}, {"", "0", 0},
      {"14.10", "14.9", 1},  {"2b.1", "2.1", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(OSInfo::compOSVer(c.v1, c.v2), c.result) << c.v1 << " vs " << c.v2;
}

TEST_F(OSInfoTest, CurrentVersionComparisonIsRefusedOnAndroid) {
  use(platform::DeviceProfile::ios());
  EXPECT_EQ(OSInfo::compCurrentOSVer("14.5"), 1);
  EXPECT_EQ(OSInfo::compCurrentOSVer("14.5.1"), 0);
  use(platform::DeviceProfile::android());
  std::string error;
  // A lower version gives -1 as well, so the error text is what marks the refusal.
  EXPECT_EQ(OSInfo::compCurrentOSVer("11", &error), -1);
  EXPECT_EQ(error, "Android のバージョン比較は未サポートです。");
}

}  // namespace
}  // namespace mellowcap
