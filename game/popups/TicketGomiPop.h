#pragma once
#include <memory>

#include "game/popups/MainScenePopup.h"

namespace platform {
class TextField;
}

namespace mellowcap {

class MainScene;

// The notice that the snail has given a sprayer ticket for the mushrooms fed to it, with the
// player's ticket count; closed with OK. On the standard popup timeline: rests at 2, opens from
// 3 to 16 (the ticket's chime at 12), closes from 17 and ends at 28.
class TicketGomiPop : public MainScenePopup {
 public:
  static constexpr const char* kSymbol = "TicketGomiPop";
  static constexpr int BUTTON_OK = 1;
  static constexpr int SHOWN_FRAME = 16;
  static constexpr int CLOSE_FRAME = 17;
  static constexpr int LAST_FRAME = 28;
  static constexpr int CHIME_FRAME = 12;

  TicketGomiPop();

  // The panel placed in the art: `okButton` and the ticket count `kirifukiTicketText`.
  std::shared_ptr<platform::Clip> pop;

  // Opens over the scene with the scene's ticket count.
  void _start(MainScene* mainScene);
  void _loop();
  void onOKButton() { onButtonFlg = BUTTON_OK; }
  void _delete();

 protected:
  void bindChildren() override;
};

}  // namespace mellowcap
