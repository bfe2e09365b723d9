/*
 * Adds this popup's own parts to the rewarded video base: opening fills the panel and the wait
 * text, and each frame runs the refresh count, the hopping and the end check. The grant goes to
 * the scene's orders, which are also asked whether the reward was taken.
 */
#include "game/popups/OrderDougaPop.h"

#include "app/Sutility.h"
#include "app/Tutility.h"
#include "game/clips/ChildDisplay.h"
#include "game/main_scene/MainScene.h"

namespace mellowcap {

OrderDougaPop::OrderDougaPop() {
  name = "orderDougaPop";  // scripts reach it by this name
}

void OrderDougaPop::bindChildren() {
  RewardedVideoPopup::bindChildren();
  registerTap(child(pop, "irainushiButton"), [this] { onButtonFlg = BUTTON_IRAINUSHI; });
}

bool OrderDougaPop::rewardTaken() const { return mainScene_ && mainScene_->orders().getRewardOrder > 0; }

void OrderDougaPop::grantReward() {
  if (mainScene_) mainScene_->orders().setRewardOrder();
}

void OrderDougaPop::_start(MainScene* mainScene) {
  openPopup(mainScene);
  showLookers(mainScene, pop);
  showWait(mainScene ? mainScene->orders().orderInterval : 0);
  setVideoReward();
  Tutility::toEnabled(child(pop, "closeButton"), true);
}

// A wait already run out is clamped, so -5 is converted as 0.
void OrderDougaPop::showWait(int seconds) { setText(pop, "nextOrderTimeText", Sutility::secHenkan(std::max(0, seconds))); }

void OrderDougaPop::_loop() {
  countVideoRefresh();
  keepHopping(pop);
  endAtLastFrame();
}

void OrderDougaPop::_delete() {
  releaseLookers(pop);
  RewardedVideoPopup::_delete();
}

}  // namespace mellowcap
