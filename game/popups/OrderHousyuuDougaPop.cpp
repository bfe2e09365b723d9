#include "game/popups/OrderHousyuuDougaPop.h"

#include "app/Tutility.h"
#include "game/clips/ChildDisplay.h"
#include "game/main_scene/MainScene.h"
#include "game/popups/OfferCharas.h"

namespace mellowcap {

OrderHousyuuDougaPop::OrderHousyuuDougaPop() : RewardedVideoPopup(LAST_FRAME) {
  name = "orderHousyuuDougaPop";  // scripts reach it by this name
  restAtTwo();
  stopAt(SHOWN_FRAME);
  stopAt(LAST_FRAME);
}

bool OrderHousyuuDougaPop::rewardTaken() const { return mainScene_ && mainScene_->orders().getRewardOrderHousyuu > 0; }

void OrderHousyuuDougaPop::grantReward() {
  if (mainScene_) mainScene_->orders().setRewardOrderHousyuu();
}

void OrderHousyuuDougaPop::_start(MainScene* mainScene) {
  openPopup(mainScene);
  OfferCharas::fill(pop, mainScene);
  setVideoReward();
  Tutility::toEnabled(child(pop, "closeButton"), true);
}

void OrderHousyuuDougaPop::_loop() {
  countVideoRefresh();
  OfferCharas::hop(pop);
  endAtLastFrame();
}

void OrderHousyuuDougaPop::_delete() {
  OfferCharas::release(pop);
  RewardedVideoPopup::_delete();
}

}  // namespace mellowcap
