#pragma once
#include "game/clips/StageClip.h"

namespace mellowcap {

// A coin of an order reward: rests at frame 1 while it flies; played from 2 on arrival it sparkles
// and stops at its last frame, 28.
class OrderEne : public StageClip {
 public:
  static constexpr const char* kSymbol = "OrderEne";
  OrderEne();
};

}  // namespace mellowcap
