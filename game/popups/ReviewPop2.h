#pragma once
#include <memory>

#include "game/popups/StandardPopup.h"

namespace mellowcap {

class Chara;

// The invitation to review the game on the store, over the question: the first mushroom asks,
// yes opens the store page, no does not; both lead to the thank-you. A popup of the main scene
// on the standard popup timeline: rests at 2, opens from 3 to 16, closes from 17 and ends at 28.
class ReviewPop2 : public StandardPopup {
 public:
  static constexpr const char* kSymbol = "ReviewPop2";
  static constexpr int BUTTON_YES = 1;
  static constexpr int BUTTON_NO = 2;

  ReviewPop2();

  // The panel placed in the art, holding `chara`, `yesButton` and `noButton`.
  std::shared_ptr<platform::Clip> pop;

  void _start(MainScene* mainScene);
  void _loop();
  void onYesButton() { onButtonFlg = BUTTON_YES; }
  void onNoButton() { onButtonFlg = BUTTON_NO; }
  void _delete();

 protected:
  void bindChildren() override;
};

}  // namespace mellowcap
