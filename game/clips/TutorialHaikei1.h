#pragma once
#include "game/clips/StageClip.h"

namespace mellowcap {

// The tutorial's dimming: rests at frame 2; played from 3 it fades in and stops at 16; played from
// 17 it fades out and stops at 28.
class TutorialHaikei1 : public StageClip {
 public:
  static constexpr const char* kSymbol = "TutorialHaikei1";
  static constexpr int OPEN_FRAME = 3;
  static constexpr int SHOWN_FRAME = 16;
  static constexpr int CLOSE_FRAME = 17;
  static constexpr int LAST_FRAME = 28;
  TutorialHaikei1();
};

}  // namespace mellowcap
