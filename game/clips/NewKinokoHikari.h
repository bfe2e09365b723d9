#pragma once
#include "game/clips/StageClip.h"

namespace mellowcap {

// The halo over a new best rank: rests at frame 2; played from 3 it opens and then turns slowly,
// looping 8 to 76 until its owner removes it.
class NewKinokoHikari : public StageClip {
 public:
  static constexpr const char* kSymbol = "NewKinokoHikari";
  NewKinokoHikari();
};

}  // namespace mellowcap
