#pragma once
#include "game/clips/StageClip.h"

namespace mellowcap {

// The combo-bonus label over the bonus piece: rests at frame 2; played from 3 it stops at its last
// frame, 27.
class ComboBonus : public StageClip {
 public:
  static constexpr const char* kSymbol = "ComboBonus";
  ComboBonus();
};

}  // namespace mellowcap
