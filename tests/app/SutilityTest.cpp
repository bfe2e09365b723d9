/*
 * Checks two text helpers of Sutility: one shows seconds as a clock reading, the other turns
 * markers into line breaks.
 */
#include <gtest/gtest.h>

#include <limits>

#include "app/Sutility.h"

using mellowcap::Sutility;

// Whole hours drop out and fractions are cut, not rounded: 7199.99 counts as 7199 s, or 119 min 59
// s, and shows as 59:59.
TEST(Sutility, SecHenkanWritesMinutesAndSecondsOfTheHour) {
  const double inf = std::numeric_limits<double>::infinity();
  const struct {
    double seconds;
    const char* text;
  } cases[] = {
      {0, "00:00"},       {-5, "00:00"},      {59.9, "00:59"},  {60, "01:00"},
      {600, "10:00"},     {3599, "59:59"},    {3600, "00:00"},  {3661, "01:01"},
      {7199.99, "59:59"}, {0.4, "00:00"},     {inf, "00:00"},   {std::numeric_limits<double>::quiet_NaN(), "00:00"},
  };
  for (const auto& c : cases) EXPECT_EQ(Sutility::secHenkan(c.seconds), c.text) << c.seconds;
}

TEST(Sutility, KaigyoHenkanTurnsBothMarkersIntoBreaks) {
  EXPECT_EQ(Sutility::kaigyo_henkan("a@b＠c"), "a\rb\rc");
  EXPECT_EQ(Sutility::kaigyo_henkan("@@"), "\r\r");
  EXPECT_EQ(Sutility::kaigyo_henkan("まるいかさ。いちばん最初"), "まるいかさ。いちばん最初");
  EXPECT_EQ(Sutility::kaigyo_henkan(""), "");
}
