#pragma once
#include "game/clips/StageClip.h"

namespace mellowcap {

// A little leaf the third review popup puts on its character; it has no frame scripts.
class CharaHa : public StageClip {
 public:
  static constexpr const char* kSymbol = "CharaHa";
  CharaHa();
};

}  // namespace mellowcap
