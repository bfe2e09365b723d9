#pragma once

#include "game/popups/StandardPopup.h"

namespace mellowcap {

// A yes-or-no question on the standard popup timeline: the taps of its panel's `yesButton`
// and `noButton` latch BUTTON_YES and BUTTON_NO.
class QuestionPopup : public StandardPopup {
 public:
  static constexpr int BUTTON_YES = 1;
  static constexpr int BUTTON_NO = 2;

  void onYesButton() { onButtonFlg = BUTTON_YES; }
  void onNoButton() { onButtonFlg = BUTTON_NO; }

 protected:
  QuestionPopup() = default;

  // Finds `pop` and registers the taps of its two answers.
  void bindChildren() override;
};

}  // namespace mellowcap
