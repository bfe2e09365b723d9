#pragma once

#include "game/popups/StandardPopup.h"

namespace mellowcap {

// A notice on the standard popup timeline read and put away with one button: the tap of its
// panel's `closeButton` latches BUTTON_CLOSE.
class ClosableNoticePopup : public StandardPopup {
 public:
  static constexpr int BUTTON_CLOSE = 1;

  void onCloseButton() { onButtonFlg = BUTTON_CLOSE; }

 protected:
  ClosableNoticePopup() = default;

  // Finds `pop` and registers the tap of its close button.
  void bindChildren() override;
};

}  // namespace mellowcap
