#pragma once
#include "game/clips/StageClip.h"

namespace mellowcap {

// A sparkle of the fever border: rests at frame 2; played from 3 it twinkles and comes back to
// rest at 32.
class FeverEf : public StageClip {
 public:
  static constexpr const char* kSymbol = "FeverEf";
  FeverEf();
};

}  // namespace mellowcap
