#pragma once
#include "game/clips/StageClip.h"

namespace mellowcap {

// A water-drop icon held by a character: frames 1 and 2 are its two looks; it stays where it is
// put.
class CharaWater : public StageClip {
 public:
  static constexpr const char* kSymbol = "CharaWater";
  CharaWater();
};

}  // namespace mellowcap
