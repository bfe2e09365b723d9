#pragma once

#include "game/popups/MainScenePopup.h"

namespace mellowcap {

// A main-scene popup on the standard popup timeline: it rests at frame 2, opens from 3 to
// SHOWN_FRAME, closes from CLOSE_FRAME and ends itself at LAST_FRAME.
class StandardPopup : public MainScenePopup {
 public:
  static constexpr int SHOWN_FRAME = 16;
  static constexpr int CLOSE_FRAME = 17;
  static constexpr int LAST_FRAME = 28;

 protected:
  StandardPopup() : MainScenePopup(LAST_FRAME) {}
};

}  // namespace mellowcap
