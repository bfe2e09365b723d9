/*
 * Opens the doubling offer on the rewarded video base and runs its per-frame work, while the
 * scene's orders both receive the grant and tell whether it was taken.
 */
#include "game/popups/OrderHousyuuDougaPop.h"

#include "app/Tutility.h"
#include "game/clips/ChildDisplay.h"
#include "game/main_scene/MainScene.h"

namespace mellowcap {

OrderHousyuuDougaPop::OrderHousyuuDougaPop() {
  name = "orderHousyuuDougaPop";  // scripts reach it by this name
}

// Without a scene the reward counts as not taken, and `grantReward` then does nothing.
bool OrderHousyuuDougaPop::rewardTaken() const { return mainScene_ && mainScene_->orders().getRewardOrderHousyuu > 0; }

void OrderHousyuuDougaPop::grantReward() {
  if (mainScene_) mainScene_->orders().setRewardOrderHousyuu();
}

void OrderHousyuuDougaPop::_start(MainScene* mainScene) {
  openPopup(mainScene);
  showLookers(mainScene, pop);
  setVideoReward();
  Tutility::toEnabled(child(pop, "closeButton"), true);
}

void OrderHousyuuDougaPop::_loop() {
  countVideoRefresh();
  keepHopping(pop);
  endAtLastFrame();
}

void OrderHousyuuDougaPop::_delete() {
  releaseLookers(pop);
  RewardedVideoPopup::_delete();
}

}  // namespace mellowcap
