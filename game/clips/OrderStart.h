#pragma once
#include "game/clips/StageClip.h"

namespace mellowcap {

// The banner of an accepted order: rests at frame 2; played from 3 it stops at its last frame, 68.
class OrderStart : public StageClip {
 public:
  static constexpr const char* kSymbol = "OrderStart";
  OrderStart();
};

}  // namespace mellowcap
