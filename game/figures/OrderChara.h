#pragma once

#include "game/figures/Chara.h"

namespace mellowcap {

// The holder of the visiting customer: a character holder (its clip in `chara.mc`, the same
// rest and hops) that also knows which customer it shows.
class OrderChara : public Chara {
 public:
  static constexpr const char* kSymbol = "OrderChara";

  int orderCharaNo = 0;  // the visiting customer, 1 to 5
};

}  // namespace mellowcap
