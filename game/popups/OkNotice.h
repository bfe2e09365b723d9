#pragma once
#include <memory>

#include "game/popups/MainScenePopup.h"

namespace mellowcap {

class MainScene;

// A notice of the main scene closed with one OK button, `pop.okButton`, on the standard popup
// timeline: rests at 2, opens from 3 to 16, closes from 17 and ends at 28. It holds no game
// state: it shows, latches its OK and ends itself; the scene does the work.
class OkNotice : public MainScenePopup {
 public:
  static constexpr int BUTTON_OK = 1;
  static constexpr int SHOWN_FRAME = 16;
  static constexpr int CLOSE_FRAME = 17;
  static constexpr int LAST_FRAME = 28;

  // The panel placed in the art, holding `okButton`.
  std::shared_ptr<platform::Clip> pop;

  // Keeps the scene, stands at the origin, shows itself, plays its opening and lets the OK
  // button take taps.
  void _start(MainScene* mainScene);
  void _loop();
  void onOKButton() { onButtonFlg = BUTTON_OK; }
  void _delete();
  // The OK button (null without the art).
  std::shared_ptr<platform::DisplayObject> okButton() const;

 protected:
  OkNotice();
  void bindChildren() override;
};

}  // namespace mellowcap
