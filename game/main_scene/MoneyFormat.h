#pragma once
#include <array>
#include <string>

namespace mellowcap {

// The one format in which every screen shows an amount of money: a whole part of one to three
// digits, a three-digit fraction and the unit letters of the power of 1000 ("" below 1000, "A"
// for thousands, ... "ZZ" for 10^156). The fraction is cut, not rounded, except that .999 counts
// as the next whole number.
class MoneyFormat {
 public:
  // [whole part, fraction, unit letters]. Accepts any number: NaN, 0 and negatives below the
  // unit range give a plain whole part with "000" and ""; MONEY_MAX and above give
  // "999", "999", "ZZ".
  static std::array<std::string, 3> getMoneySpecStringText(double value);

  // The unit index k of a value: the power of 1000 it is shown in (0 when the logarithm is not
  // finite). Negative for positive values of 0.001 or less.
  static int taniIndex(double value);
};

}  // namespace mellowcap
