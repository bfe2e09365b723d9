#pragma once
#include "game/clips/StageClip.h"

namespace mellowcap {

// The splash of refill water on the sprayer button: rests at frame 1; played from 2 it stops at
// its last frame, 26.
class WaterMC2 : public StageClip {
 public:
  static constexpr const char* kSymbol = "WaterMC2";
  WaterMC2();
};

}  // namespace mellowcap
