#pragma once
#include <memory>

#include "game/popups/ClosableNoticePopup.h"

namespace mellowcap {

class MainScene;

// The one-time notice that the story's second chapter has begun, shown once the player has
// unlocked spawn level 99; one close button `pop.closeButton`. On the standard popup timeline:
// rests at 2, opens from 3 to 16, closes from 17 and ends at 28.
class Opening2Pop : public ClosableNoticePopup {
 public:
  static constexpr const char* kSymbol = "Opening2Pop";

  void _start(MainScene* mainScene);
};

}  // namespace mellowcap
