#pragma once
#include "game/clips/StageClip.h"

namespace mellowcap {

// The burst of a merge: rests at frame 2; played from 3 it bursts and comes back to rest at 25.
class KinokoMergeMC : public StageClip {
 public:
  static constexpr const char* kSymbol = "KinokoMergeMC";
  KinokoMergeMC();
};

}  // namespace mellowcap
