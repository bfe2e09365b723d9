#include "game/main_scene/MoneyFormat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

#include "game/main_scene/MainSceneConst.h"

namespace mellowcap {
namespace {

using C = MainSceneConst;
using Parts = std::array<std::string, 3>;

std::string describe(double v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.17g", v);
  return buf;
}

struct Row {
  double value;
  Parts expected;
};

TEST(MoneyFormatTest, ShowsTheDocumentedAmounts) {
  const double inf = std::numeric_limits<double>::infinity();
  const Row rows[] = {
      {0, {"0", "000", ""}},
      {999, {"999", "000", ""}},
      {999.9999, {"999", "000", ""}},
      {1000, {"1", "000", "A"}},
      {1001, {"1", "000", "A"}},  // 1001 / 1000 × 1000 lands just below 1001
      {1234, {"1", "234", "A"}},
      {1999, {"2", "000", "A"}},  // .999 carries to the whole part
      {12345, {"12", "345", "A"}},
      {999999, {"1", "000", "B"}},  // 999.999 A carries to the next unit
      {19092996, {"19", "092", "B"}},
      {2.98e+16, {"29", "800", "E"}},
      {1e+21, {"1", "000", "G"}},
      {1e+156, {"1", "000", "ZZ"}},
      {1e+158, {"100", "000", "ZZ"}},
      {std::nextafter(C::MONEY_MAX, 0.0), {"999", "998", "ZZ"}},
      {C::MONEY_MAX, {"999", "999", "ZZ"}},
      {1e+300, {"999", "999", "ZZ"}},
      {inf, {"999", "999", "ZZ"}},
      {std::numeric_limits<double>::quiet_NaN(), {"0", "000", ""}},
      {-inf, {"0", "000", ""}},
      {1, {"1", "000", ""}},
      {12.75, {"12", "000", ""}},  // below 1000 the fraction is never shown
      {0.0005, {"0", "000", ""}},  // below the unit range: a plain zero, no bad index
      {std::numeric_limits<double>::denorm_min(), {"0", "000", ""}},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(MoneyFormat::getMoneySpecStringText(row.value), row.expected) << describe(row.value);
  }
}

TEST(MoneyFormatTest, EveryPowerOfThousandAndTheValuesAroundIt) {
  for (int k = 1; k < C::KETA_NUM; ++k) {
    const double power = C::KETA[k];
    const std::string unit(C::TANI[k]);
    SCOPED_TRACE("k = " + std::to_string(k));
    EXPECT_EQ(MoneyFormat::getMoneySpecStringText(power), (Parts{"1", "000", unit}));
    EXPECT_EQ(MoneyFormat::taniIndex(power), k);
    // Just below the power the cut fraction would read 999.999 of the unit below: it carries.
    EXPECT_EQ(MoneyFormat::getMoneySpecStringText(std::nextafter(power, 0.0)),
              (Parts{"1", "000", unit}));
    // Well below it the value stays in the unit below.
    EXPECT_EQ(MoneyFormat::getMoneySpecStringText(power * 0.998),
              (Parts{"998", "000", std::string(C::TANI[k - 1])}));
    // Twice the power is exact and stays in the unit.
    EXPECT_EQ(MoneyFormat::getMoneySpecStringText(power * 2), (Parts{"2", "000", unit}));
  }
}

TEST(MoneyFormatTest, PowersOfThousandAreTheNearestDoublesToTheirDecimals) {
  for (int k = 0; k < C::KETA_NUM; ++k) {
    const std::string text = "1e" + std::to_string(3 * k);
    EXPECT_EQ(C::KETA[k], std::strtod(text.c_str(), nullptr)) << text;
  }
}

}  // namespace
}  // namespace mellowcap
