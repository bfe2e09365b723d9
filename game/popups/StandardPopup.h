#pragma once
#include <memory>

#include "game/popups/MainScenePopup.h"

namespace platform {
class Clip;
}  // namespace platform

namespace mellowcap {

// A main-scene popup on the standard popup timeline: it rests at frame 2, opens from 3 to
// SHOWN_FRAME, closes from CLOSE_FRAME and ends itself at LAST_FRAME. Its pieces stand in the
// panel `pop` placed in the art.
class StandardPopup : public MainScenePopup {
 public:
  static constexpr int SHOWN_FRAME = 16;
  static constexpr int CLOSE_FRAME = 17;
  static constexpr int LAST_FRAME = 28;

  // The panel placed in the art.
  std::shared_ptr<platform::Clip> pop;

  // Ends the popup once its run reaches the last frame.
  void _loop() {
    if (stat == 1) endAtLastFrame();
  }
  // Stops the popup, forgets its taps and empties its panel, then the common release.
  void _delete();

 protected:
  StandardPopup();

  // The release's last step, once the panel's own pieces have gone: the panel is emptied,
  // then the common release.
  void releasePanel();
};

}  // namespace mellowcap
