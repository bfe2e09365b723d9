#pragma once
#include "game/clips/StageClip.h"

namespace mellowcap {

// The marker on the pieces of the best rank while one of them is carried: rests at frame 1; played
// from 2 it loops 2 to 24.
class NewKinokoMC : public StageClip {
 public:
  static constexpr const char* kSymbol = "NewKinokoMC";
  NewKinokoMC();
};

}  // namespace mellowcap
