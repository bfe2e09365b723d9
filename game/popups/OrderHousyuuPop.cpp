/*
 * Fills the reward panel from the scene's orders, then shows the friendship meter before and after
 * this order. `_start` keeps the customer number in the popup and leaves the panel switched off
 * until everything is filled. `housyuuUpdate` reads the money from the orders again at each call,
 * so the owner can refresh that part alone once the amount changes.
 */
#include "game/popups/OrderHousyuuPop.h"

#include <algorithm>
#include <string>

#include "app/GameServices.h"
#include "app/MySprite.h"
#include "app/Tables.h"
#include "app/Tutility.h"
#include "game/clips/ChildDisplay.h"
#include "game/figures/Kinoko.h"
#include "game/figures/OrderCharaPicture.h"
#include "game/main_scene/MainScene.h"
#include "game/popups/OrderSlots.h"

namespace mellowcap {

OrderHousyuuPop::OrderHousyuuPop() {
  name = "orderHousyuuPop";  // scripts reach it by this name
}

void OrderHousyuuPop::bindChildren() {
  pop = getChild<platform::Clip>("pop");
  registerTap(child(pop, "okButton"), [this] { onButtonFlg = BUTTON_OK; });
  registerTap(child(pop, "dougaButton"), [this] { onButtonFlg = BUTTON_DOUGA; });
  Tutility::toEnabled(pop, false);
}

void OrderHousyuuPop::_start(MainScene* mainScene) {
  openPopup(mainScene);
  if (!mainScene) return;
  const Orders& o = mainScene->orders();
  orderCharaNo = o.orderCharaNo;
  Tables* tables = services_ ? &services_->tables() : nullptr;
  setText(pop, "orderCharaNameText", tables ? tables->getIrainushiData(orderCharaNo, 1) : std::string());
  // The thanks come from the columns after the requests: a draw of 1 reads column 8, while the
  // order offer uses columns 3 to 7.
  setText(pop, "fukidashi.mc.fukidashiText",
          tables ? tables->getIrainushiData(orderCharaNo, 7 + Tutility::getRandom(1, 5)) : std::string());
  if (auto portrait = std::dynamic_pointer_cast<OrderCharaPicture>(child(pop, "orderCharaPicture"))) {
    portrait->change();
    if (portrait->picture) portrait->picture->gotoFrame(orderCharaNo);
  }
  housyuuUpdate();
  OrderSlots::showBigKinoko(child(pop, "housyuuKinoko"), o.orderHousyuuKinokoRank);
  setText(pop, "housyuuKinokoRankText", std::to_string(o.orderHousyuuKinokoRank));
  setText(pop, "housyuuKinokoNameText", tables ? tables->getKinokoData(o.orderHousyuuKinokoRank, 1) : std::string());

  // The friendship before this order and after it.
  const int customer = std::clamp(orderCharaNo, 1, MainScene::ORDER_CHARA_PICTURE_MAX);
  // The clamped number keeps this lookup inside the table: a customer number of 0 reads customer
  // 1's maximum. A point list too short for the customer counts as 0 points.
  const int m = MainScene::ORDER_CHARA_FRIEND_POINT_MAX[customer];
  const int p = static_cast<size_t>(customer) < o.orderCharaFriendPoint.size() ? o.orderCharaFriendPoint[customer] : 0;
  if (auto bar = child(pop, "meter.meter1")) bar->scaleX = static_cast<double>(p) / m;
  auto caption = childClip(pop, "mojiMC");
  if (p < m) {
    // The second bar shows the point being gained: with 3 of 10 points the bars scale to 0.3 and
    // 0.4. As p is below m here, it never passes full width.
    if (auto bar = child(pop, "meter.meter2")) bar->scaleX = static_cast<double>(p + 1) / m;
  } else {
    hide(child(pop, "meter.meter2"));
    if (caption) {
      caption->gotoAndStop(2);
      Tutility::_stopAllClips(caption);
    }
  }
  // The full look already applies when this order brings the last point: with a maximum of 10, 9
  // points give frame 2 and 8 give frame 1.
  const int look = p >= m - 1 ? 2 : 1;
  if (auto frame = childClip(pop, "charaWaku")) frame->gotoAndStop(look);
  if (caption) caption->gotoAndStop(look);
  hide(child(pop, "dougaMC"));
  Tutility::toEnabled(pop, true);
  Tutility::toEnabled(child(pop, "dougaButton.xText"), false);
  for (const char* name : {"orderCharaNameText", "fukidashi", "housyuuKinoko"}) Tutility::toEnabled(child(pop, name), false);
}

void OrderHousyuuPop::housyuuUpdate() {
  if (mainScene_) OrderSlots::showReward(pop, mainScene_->orders().orderHousyuu, HOUSYUU_PLAIN_X, HOUSYUU_UNIT_X);
}

void OrderHousyuuPop::_loop() {
  if (currentFrame() == BUBBLE_FRAME) {
    if (auto bubble = childClip(pop, "fukidashi")) bubble->gotoAndPlay(3);
    if (auto light = childClip(pop, "hikari")) light->gotoAndPlay(3);
  }
  // Comes last because it may take the popup out of its scene.
  endAtLastFrame();
}

void OrderHousyuuPop::_delete() {
  stopAndForgetTaps();
  if (auto piece = std::dynamic_pointer_cast<Kinoko>(child(pop, "housyuuKinoko"))) piece->_delete();
  if (auto portrait = std::dynamic_pointer_cast<OrderCharaPicture>(child(pop, "orderCharaPicture"))) portrait->_delete();
  releasePanel();
}

}  // namespace mellowcap
