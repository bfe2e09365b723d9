#pragma once
#include "game/clips/StageClip.h"

namespace mellowcap {

// The energy icon over a piece: rests at frame 2; each production pulse plays it from 3 and it
// stops at 47.
class KinokoEne : public StageClip {
 public:
  static constexpr const char* kSymbol = "KinokoEne";
  KinokoEne();
};

}  // namespace mellowcap
