#pragma once
#include <memory>

#include "game/popups/MainScenePopup.h"

namespace mellowcap {

class MainScene;

// The notice that the fever has become available: one OK button. On the standard popup
// timeline: rests at 2, opens from 3 to 16, closes from 17 and ends at 28.
class FeverKaihouPop : public MainScenePopup {
 public:
  static constexpr const char* kSymbol = "FeverKaihouPop";
  static constexpr int BUTTON_OK = 1;
  static constexpr int SHOWN_FRAME = 16;
  static constexpr int CLOSE_FRAME = 17;
  static constexpr int LAST_FRAME = 28;

  FeverKaihouPop();

  // The panel placed in the art; its `okButton` is the tap target.
  std::shared_ptr<platform::Clip> pop;

  // Opens the notice with its one button taking taps.
  void _start(MainScene* mainScene);
  void _loop();
  void onOKButton() { onButtonFlg = BUTTON_OK; }
  void _delete();

 protected:
  void bindChildren() override;
};

}  // namespace mellowcap
