#include "game/popups/OrderDougaPop.h"

#include "app/Sutility.h"
#include "app/Tutility.h"
#include "game/clips/ChildDisplay.h"
#include "game/main_scene/MainScene.h"
#include "game/popups/OfferCharas.h"

namespace mellowcap {

OrderDougaPop::OrderDougaPop() : RewardedVideoPopup(LAST_FRAME) {
  name = "orderDougaPop";  // scripts reach it by this name
  restAtTwo();
  stopAt(SHOWN_FRAME);
  stopAt(LAST_FRAME);
}

void OrderDougaPop::bindChildren() {
  pop = getChild<platform::Clip>("pop");
  registerTap(child(pop, "dougaButton"), [this] { onButtonFlg = BUTTON_DOUGA; });
  registerTap(child(pop, "closeButton"), [this] { onButtonFlg = BUTTON_CLOSE; });
  registerTap(child(pop, "irainushiButton"), [this] { onButtonFlg = BUTTON_IRAINUSHI; });
}

std::shared_ptr<platform::DisplayObject> OrderDougaPop::videoButton() const { return child(pop, "dougaButton"); }

bool OrderDougaPop::rewardTaken() const { return mainScene_ && mainScene_->orders().getRewardOrder > 0; }

void OrderDougaPop::grantReward() {
  if (mainScene_) mainScene_->orders().setRewardOrder();
}

void OrderDougaPop::_start(MainScene* mainScene) {
  openPopup(mainScene);
  OfferCharas::fill(pop, mainScene);
  showWait(mainScene ? mainScene->orders().orderInterval : 0);
  setVideoReward();
  Tutility::toEnabled(child(pop, "closeButton"), true);
}

void OrderDougaPop::showWait(int seconds) { setText(pop, "nextOrderTimeText", Sutility::secHenkan(std::max(0, seconds))); }

void OrderDougaPop::_loop() {
  countVideoRefresh();
  OfferCharas::hop(pop);
  endAtLastFrame();
}

void OrderDougaPop::_delete() {
  stopAndForgetTaps();
  OfferCharas::release(pop);
  emptyChild(pop);
  RewardedVideoPopup::_delete();
}

}  // namespace mellowcap
