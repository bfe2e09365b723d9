#pragma once

#include "game/popups/OkNoticePop.h"

namespace mellowcap {

// The tutorial message: its panel `pop` holds the nine messages as its frames 1 to 9. The scene
// picks the message, sets the popup's height right after `_start` and decides whether the OK
// button shows; some messages close on OK, others once the player has done what they ask.
class TutorialPop : public OkNoticePop {
 public:
  static constexpr const char* kSymbol = "TutorialPop";
  static constexpr int PAGE_MAX = 9;
  TutorialPop() = default;
};

}  // namespace mellowcap
