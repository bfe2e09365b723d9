#include "game/main_scene/MoneyFormat.h"

#include <cmath>

#include "game/main_scene/MainSceneConst.h"
#include "store/Value.h"

namespace mellowcap {

using C = MainSceneConst;

int MoneyFormat::taniIndex(double value) {
  // Multiplied left to right, each step rounded to double: the factor a hair above one third
  // keeps every exact power of 1000 on its own index.
  const double product = std::log(value) * C::LOG10_E * C::SYOUSU;
  if (!std::isfinite(product)) return 0;
  return static_cast<int>(product);  // toward zero
}

std::array<std::string, 3> MoneyFormat::getMoneySpecStringText(double value) {
  if (value >= C::MONEY_MAX) return {"999", "999", std::string(C::TANI[C::KETA_NUM - 1])};

  int k = taniIndex(value);
  if (k <= 0) {
    // The whole number the game's integer fields would store: fraction dropped, NaN 0.
    return {std::to_string(Value(value).toInt()), "000", std::string(C::TANI[0])};
  }
  if (k >= C::KETA_NUM) k = C::KETA_NUM - 1;  // cannot happen below the cap; keeps the index safe

  const double scaled = value / C::KETA[k];
  const int n = static_cast<int>(scaled * 1000);
  int whole = n / 1000;
  int fraction = n % 1000;
  if (fraction == 999) {
    fraction = 0;
    whole += 1;
    if (whole == 1000) {
      whole = 1;
      k = std::min(k + 1, C::KETA_NUM - 1);
    }
  }
  const std::string digits{static_cast<char>('0' + fraction / 100),
                           static_cast<char>('0' + fraction / 10 % 10),
                           static_cast<char>('0' + fraction % 10)};
  return {std::to_string(whole), digits, std::string(C::TANI[k])};
}

}  // namespace mellowcap
