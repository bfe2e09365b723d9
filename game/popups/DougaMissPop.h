#pragma once
#include <memory>

#include "game/popups/ClosableNoticePopup.h"

namespace mellowcap {

class MainScene;

// The notice that the video could not be shown: one close button. The scene holds at most one:
// asked for again while it is held, the same notice is brought to the top of its layer and
// restarted from its opening, whatever part of its run it was in. On the standard popup
// timeline: rests at 2, opens from 3 to 16, closes from 17 and ends at 28.
class DougaMissPop : public ClosableNoticePopup {
 public:
  static constexpr const char* kSymbol = "DougaMissPop";
  static constexpr bool kSingleInstance = true;

  // Opens (or restarts) the notice; the panel takes taps again even when a close had turned
  // them off.
  void _start(MainScene* mainScene);
};

}  // namespace mellowcap
