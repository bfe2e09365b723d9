#pragma once
#include <memory>

#include "game/popups/RewardedVideoPopup.h"

namespace mellowcap {

class MainScene;

// The offer to start a fever now for a video instead of waiting out the wait, with the first
// two kinds looking on (the second keeps hopping). Closed by its button, by the grant, and by
// the wait's end. On the standard popup timeline: rests at 2, opens from 3 to 16, closes from
// 17 and ends at 28.
class FeverDougaPop : public RewardedVideoPopup {
 public:
  static constexpr const char* kSymbol = "FeverDougaPop";
  static constexpr const char* PLACEMENT = "FeverNow";

  void _start(MainScene* mainScene);
  void _loop();
  void _delete();

 protected:
  bool rewardTaken() const override;
  void grantReward() override;
};

}  // namespace mellowcap
