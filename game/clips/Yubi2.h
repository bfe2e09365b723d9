#pragma once
#include "game/clips/StageClip.h"

namespace mellowcap {

// The sprayer tutorial's finger: rests at frame 1; played from 2 it taps in a loop, 2 to 24.
class Yubi2 : public StageClip {
 public:
  static constexpr const char* kSymbol = "Yubi2";
  Yubi2();
};

}  // namespace mellowcap
