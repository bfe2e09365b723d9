#pragma once
#include <memory>

#include "game/popups/StandardPopup.h"

namespace mellowcap {

// The review question, asked once: how the player likes the game, with three answers. The
// first leads to the invitation to review the game, the other two straight to the thank-you.
// A popup of the main scene on the standard popup timeline: rests at 2, opens from 3 to 16,
// closes from 17 and ends at 28.
class ReviewPop1 : public StandardPopup {
 public:
  static constexpr const char* kSymbol = "ReviewPop1";
  static constexpr int BUTTON_REVIEW1 = 1;
  static constexpr int BUTTON_REVIEW2 = 2;
  static constexpr int BUTTON_REVIEW3 = 3;

  void _start(MainScene* mainScene);
  void onReviewButton1() { onButtonFlg = BUTTON_REVIEW1; }
  void onReviewButton2() { onButtonFlg = BUTTON_REVIEW2; }
  void onReviewButton3() { onButtonFlg = BUTTON_REVIEW3; }

 protected:
  void bindChildren() override;
};

}  // namespace mellowcap
