#pragma once
#include "game/clips/StageClip.h"

namespace mellowcap {

// The merge tutorial's finger: rests at frame 1 while its owner moves it; played from 2 it taps in
// a loop, 2 to 24.
class Yubi1 : public StageClip {
 public:
  static constexpr const char* kSymbol = "Yubi1";
  Yubi1();
};

}  // namespace mellowcap
