#pragma once
#include "game/clips/StageClip.h"

namespace mellowcap {

// The fever mist: rests at frame 2; played from 3 it rolls in and stops at 43; played on from 44
// it clears and stops at its last frame, 56.
class Kiri : public StageClip {
 public:
  static constexpr const char* kSymbol = "Kiri";
  Kiri();
};

}  // namespace mellowcap
