/*
 * Checks the text, number, elapsed-time and share-address helpers of MyUtil, chiefly at the edges
 * of their input. Tables of cases run through one expectation that prints the failing input. The
 * helpers are called as plain static functions, but two tests first arrange what lies behind them:
 * the elapsed-time test puts a frame loop on a virtual clock, and the share-address test swaps the
 * current device profile and settings and resets both at its end.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/MyUtil.h"
#include "platform/events/Clock.h"
#include "platform/events/FrameLoop.h"
#include "platform/io/DeviceProfile.h"
#include "platform/io/Settings.h"

using mellowcap::MyUtil;
using Rows = std::vector<std::vector<std::string>>;

TEST(MyUtilText, TrimTakesOnlyBlanksAndLineBreaks) {
  const struct {
    const char* in;
    const char* out;
  } cases[] = {
      {"  a b  ", "a b"}, {"\r\n a\r\n", "a"}, {"\tx\t", "\tx\t"}, {"   ", ""}, {"", ""}, {"\u3000a", "\u3000a"},
  };
  for (const auto& c : cases) EXPECT_EQ(MyUtil::trim(c.in), c.out) << c.in;
}

TEST(MyUtilText, GridParserStopsAtTheFirstEmptyLineAndCell) {
  // A third line that is empty ends the table.
  EXPECT_EQ(MyUtil::textFieldToArrayArray("a\tb\rc\td\r\re\tf", "\t", 0, 0), (Rows{{"a", "b"}, {"c", "d"}}));
  // An empty cell ends the row.
  EXPECT_EQ(MyUtil::textFieldToArrayArray("a\t\tc", "\t", 0, 0), (Rows{{"a"}}));
  // Blanks only, or a leading separator: a row without cells, and the table goes on.
  EXPECT_EQ(MyUtil::textFieldToArrayArray("a\r   \r\tb\rc", "\t", 0, 0), (Rows{{"a"}, {}, {}, {"c"}}));
  // The whole text and every line are trimmed of blanks, CR and LF; tabs stay.
  EXPECT_EQ(MyUtil::textFieldToArrayArray("\r\n  a\tb  \r c \r\n", "\t", 0, 0), (Rows{{"a", "b"}, {"c"}}));
}

// With no offsets given, the first row and column are 1: "a" lands at [1][1], row 0 exists without
// cells, and each filled row starts with an empty string. The row offset comes before the column
// offset, so 2, 0 yields two empty rows and no padding cell.
TEST(MyUtilText, GridParserLeavesRowsAndColumnsBelowTheFirstOnesEmpty) {
  EXPECT_EQ(MyUtil::textFieldToArrayArray("a\tb\rc", "\t"), (Rows{{}, {"", "a", "b"}, {"", "c"}}));
  EXPECT_EQ(MyUtil::textFieldToArrayArray("a,b", ",", 2, 0), (Rows{{}, {}, {"a", "b"}}));
  EXPECT_EQ(MyUtil::textFieldToArrayArray("", "\t", 0, 0), Rows{});
}

TEST(MyUtilText, NumbersFromTextAreReadWhateverTheLocale) {
  const struct {
    const char* text;
    double value;
  } cases[] = {
      {"48360", 48360},   {"2.98E+16", 2.98e16},  {"2.82E+15", 2.82e15}, {"1.14E+157", 1.14e157},
      {"-5", -5},         {" 12 ", 12},           {"0.5", 0.5},          {"", 0},
      {"abc", 0},         {"12abc", 0},           {"？", 0},            {"1,000", 0},
  };
  // The whole text has to be a number: "12abc" gives 0, not 12, and a thousands separator makes
  // "1,000" give 0 as well.
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(MyUtil::toNumber(c.text), c.value) << c.text;
  EXPECT_EQ(MyUtil::toInt("20"), 20);
  EXPECT_EQ(MyUtil::toInt("-2.9"), -2);
  // A value beyond the int range is held at the largest 32-bit int, while "-2.9" above is cut
  // toward zero.
  EXPECT_EQ(MyUtil::toInt("2.98E+16"), 2147483647);
  EXPECT_EQ(MyUtil::toInt("x"), 0);
}

TEST(MyUtilText, NumberFormatGroupsWholeDigitsByThree) {
  const struct {
    double value;
    const char* text;
  } cases[] = {
      {0, "0"},           {100, "100"},         {999, "999"},           {1000, "1,000"},
      {-1000, "-1,000"},  {-100, "-100"},       {1234567, "1,234,567"}, {123456789012.0, "123,456,789,012"},
  };
  // The minus sign does not count as a digit, so -100 stays "-100" and gets no comma after the
  // sign.
  for (const auto& c : cases) EXPECT_EQ(MyUtil::numberFormat(c.value), c.text) << c.value;
}

TEST(MyUtilText, ElapsedTimeIsNeverNegative) {
  platform::VirtualClock clock(1'800'000'000'000LL);
  platform::FrameLoop loop(clock);
  EXPECT_EQ(MyUtil::getElapsedTime(1'800'000'000'000.0 - 90'000), 90'000);
  // Plain subtraction would give a huge span here; a negative start counts as no elapsed time.
  EXPECT_EQ(MyUtil::getElapsedTime(-1), 0);
  EXPECT_EQ(MyUtil::getElapsedTime(1'800'000'000'000.0 + 5'000), 0);  // a clock set back
  clock.advance(15 * 60 * 1000);
  EXPECT_EQ(MyUtil::getElapsedTime(1'800'000'000'000.0), 15 * 60 * 1000);
}

TEST(MyUtilText, ShareUrlFollowsThePlatformAndTheSettings) {
  platform::DeviceProfile::setCurrent(platform::DeviceProfile::ios());
  EXPECT_EQ(MyUtil::getShareUrl(), MyUtil::kDefaultIosStoreUrl);
  platform::DeviceProfile::setCurrent(platform::DeviceProfile::android());
  EXPECT_EQ(MyUtil::getShareUrl(), MyUtil::kDefaultAndroidStoreUrl);
  platform::DeviceProfile::setCurrent(platform::DeviceProfile::desktop());
  EXPECT_EQ(MyUtil::getShareUrl(), MyUtil::kDefaultAndroidStoreUrl);

  platform::Settings settings;
  settings.values[MyUtil::kIosStoreUrlKey] = "https://store.example/ios";
  platform::Settings::setCurrent(settings);
  // Only the iOS key was overridden and the profile is still desktop, which takes the Android
  // address, so the profile has to change back first.
  platform::DeviceProfile::setCurrent(platform::DeviceProfile::ios());
  EXPECT_EQ(MyUtil::getShareUrl(), "https://store.example/ios");
  platform::Settings::reset();
  platform::DeviceProfile::reset();
}
