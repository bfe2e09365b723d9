#pragma once
#include <string>

namespace platform {

// Decimal texts of numbers as the game writes them, the same on every locale.
class NumberFormat {
 public:
  NumberFormat() = delete;

  // Shortest decimal text that reads back to the same double: plain from 1e-6 up to below
  // 1e21, exponent form ("1e+21", "1.5e-7") outside; "NaN", "Infinity", "-Infinity".
  static std::string shortest(double value);

  // shortest() with its whole digits grouped by three: 1000 gives "1,000", -1000 "-1,000",
  // 999 "999", 1234.5 "1,234.5".
  static std::string grouped(double value);
};

}  // namespace platform
