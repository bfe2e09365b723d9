/*
 * Shows the fever offer with its onlookers and links the video reward to the scene's fever state.
 * The base asks through rewardTaken and pays through grantReward.
 */
#include "game/popups/FeverDougaPop.h"

#include "app/Tutility.h"
#include "game/clips/ChildDisplay.h"
#include "game/figures/Chara.h"
#include "game/main_scene/MainScene.h"

namespace mellowcap {

void FeverDougaPop::_start(MainScene* mainScene) {
  showLookers(mainScene, pop);
  openPopup(mainScene);
  setVideoReward();
  Tutility::toEnabled(child(pop, "closeButton"), true);
}

void FeverDougaPop::_loop() {
  if (stat != 1) return;
  countVideoRefresh();
  keepHopping(pop);
  endAtLastFrame();
}

// Without a scene nothing counts as taken.
bool FeverDougaPop::rewardTaken() const { return mainScene_ && mainScene_->fever().getRewardFever > 0; }

void FeverDougaPop::grantReward() {
  if (mainScene_) mainScene_->fever().setRewardFever();
}

void FeverDougaPop::_delete() {
  // The onlookers are found through `pop`, so they go before the base teardown.
  releaseLookers(pop);
  RewardedVideoPopup::_delete();
}

}  // namespace mellowcap
