#pragma once
#include <memory>

#include "game/popups/StandardPopup.h"

namespace mellowcap {

class MainScene;

// The notice that the video could not be shown: one close button. The scene holds at most one:
// asked for again while it is held, the same notice is brought to the top of its layer and
// restarted from its opening, whatever part of its run it was in. On the standard popup
// timeline: rests at 2, opens from 3 to 16, closes from 17 and ends at 28.
class DougaMissPop : public StandardPopup {
 public:
  static constexpr const char* kSymbol = "DougaMissPop";
  static constexpr bool kSingleInstance = true;
  static constexpr int BUTTON_CLOSE = 1;

  DougaMissPop();

  // The panel placed in the art; its `closeButton` is the tap target.
  std::shared_ptr<platform::Clip> pop;

  // Opens (or restarts) the notice; the panel takes taps again even when a close had turned
  // them off.
  void _start(MainScene* mainScene);
  void _loop();
  void onCloseButton() { onButtonFlg = BUTTON_CLOSE; }
  void _delete();

 protected:
  void bindChildren() override;
};

}  // namespace mellowcap
