#pragma once
#include <memory>

#include "game/popups/PopupClip.h"

namespace mellowcap {

class TitleScene;

// The title's follow popup: an invitation to follow the game's page on a photo-sharing site,
// with the follow button and a close button. Both take taps from construction; their handlers
// only latch the code. The title opens it, polls it and releases it.
class LinePop : public PopupClip {
 public:
  static constexpr const char* kSymbol = "LinePop";
  static constexpr int BUTTON_FRIEND = 1;
  static constexpr int BUTTON_CLOSE = 2;
  static constexpr int SHOWN_FRAME = 16;
  static constexpr int CLOSE_FRAME = 17;
  static constexpr int LAST_FRAME = 28;

  LinePop();

  // The owner while open.
  TitleScene* titleScene = nullptr;
  // The panel placed in the art, with `friendButton` and `closeButton`.
  std::shared_ptr<platform::Clip> pop;

  void _start(TitleScene* owner);
  void _loop();
  void onFriendButton() { onButtonFlg = BUTTON_FRIEND; }
  void onCloseButton() { onButtonFlg = BUTTON_CLOSE; }
  void _delete();

 protected:
  void bindChildren() override;
};

}  // namespace mellowcap
