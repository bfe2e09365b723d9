#pragma once
#include <memory>

#include "game/popups/QuestionPopup.h"

namespace mellowcap {

class Chara;

// The invitation to review the game on the store, over the question: the first mushroom asks,
// yes opens the store page, no does not; both lead to the thank-you. Its panel `pop` holds
// `chara`, `yesButton` and `noButton`. A popup of the main scene
// on the standard popup timeline: rests at 2, opens from 3 to 16, closes from 17 and ends at 28.
class ReviewPop2 : public QuestionPopup {
 public:
  static constexpr const char* kSymbol = "ReviewPop2";

  void _start(MainScene* mainScene);
  void _delete();
};

}  // namespace mellowcap
