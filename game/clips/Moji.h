#pragma once
#include "game/clips/StageClip.h"

namespace mellowcap {

// The sprayer tutorial's caption; its owner starts it at frame 3 and it loops its whole timeline.
class Moji : public StageClip {
 public:
  static constexpr const char* kSymbol = "Moji";
  Moji();
};

}  // namespace mellowcap
