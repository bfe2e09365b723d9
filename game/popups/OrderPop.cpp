/*
 * Turns the current order into the offer panel: customer and request, wanted slots, reward,
 * friendship and the state of the order button. Slot filling, layout and money go through
 * `OrderSlots`, while the texts come from the tables. Taps only latch a code, so accepting or
 * cancelling is left to the owner.
 */
#include "game/popups/OrderPop.h"

#include <algorithm>
#include <string>

#include "app/GameServices.h"
#include "app/MySprite.h"
#include "app/Sutility.h"
#include "app/Tables.h"
#include "app/Tutility.h"
#include "game/clips/ChildDisplay.h"
#include "game/figures/Kinoko.h"
#include "game/figures/OrderCharaPicture.h"
#include "game/main_scene/MainScene.h"
#include "game/popups/OrderSlots.h"

namespace mellowcap {

OrderPop::OrderPop() {
  name = "orderPop";  // scripts reach it by this name
}

void OrderPop::bindChildren() {
  pop = getChild<platform::Clip>("pop");
  registerTap(child(pop, "orderButton"), [this] { onButtonFlg = BUTTON_ORDER; });
  registerTap(child(pop, "closeButton"), [this] { onButtonFlg = BUTTON_CLOSE; });
  registerTap(child(pop, "irainushiButton"), [this] { onButtonFlg = BUTTON_IRAINUSHI; });
  Tutility::toEnabled(pop, false);
}

void OrderPop::_start(MainScene* mainScene) {
  openPopup(mainScene);
  // Without a scene the popup still opens, but its panel stays switched off because the enabling
  // happens at the end.
  if (!mainScene) return;
  const Orders& o = mainScene->orders();
  Tables* tables = services_ ? &services_->tables() : nullptr;
  auto text = [tables](int row, int column) { return tables ? tables->getIrainushiData(row, column) : std::string(); };
  // A message number from another device outside 1..5 shows the first request.
  const int message = o.orderMessageNo >= 1 && o.orderMessageNo <= 5 ? o.orderMessageNo : 1;

  if (auto portrait = std::dynamic_pointer_cast<OrderCharaPicture>(child(pop, "orderCharaPicture"))) {
    portrait->change();
    if (portrait->picture) portrait->picture->gotoFrame(o.orderCharaNo);
  }
  setText(pop, "orderCharaNameText", text(o.orderCharaNo, 1));
  // Column 1 holds the name and the requests follow from column 3: message 1 reads column 3 and
  // message 5 reads column 7.
  setText(pop, "orderCharaMessageText", Sutility::kaigyo_henkan(text(o.orderCharaNo, 2 + message)));

  std::array<std::vector<OrderSlots::ObjectPtr>, 3> slots;
  for (int n = 1; n <= 3; ++n) {
    auto slot = std::dynamic_pointer_cast<platform::Container>(child(pop, "picture" + std::to_string(n)));
    OrderSlots::fillSlot(slot, o, n);
    // Each slot is a single container here, so its mushroom and texts move with it. A missing slot
    // becomes a null entry, which the layout skips.
    slots[n - 1] = {slot};
  }
  OrderSlots::layout(slots, OrderSlots::filled(o));
  OrderSlots::showReward(pop, o.orderHousyuu, HOUSYUU_PLAIN_X, HOUSYUU_UNIT_X);

  OrderSlots::showBigKinoko(child(pop, "housyuuKinoko"), o.orderHousyuuKinokoRank);
  setText(pop, "housyuuKinokoRankText", std::to_string(o.orderHousyuuKinokoRank));
  setText(pop, "housyuuKinokoNameText", tables ? tables->getKinokoData(o.orderHousyuuKinokoRank, 1) : std::string());

  // Only the meter uses the clamped number; the portrait and texts above take the order's number
  // as it is.
  const int customer = std::clamp(o.orderCharaNo, 1, MainScene::ORDER_CHARA_PICTURE_MAX);
  const double points = o.orderCharaFriendPoint.size() > static_cast<size_t>(customer) ? o.orderCharaFriendPoint[customer] : 0;
  // `points` is a double, so the division keeps its fraction: 3 of 10 gives 0.3, where integers
  // would give 0.
  if (auto bar = child(pop, "meter.meter1")) bar->scaleX = points / MainScene::ORDER_CHARA_FRIEND_POINT_MAX[customer];
  hide(child(pop, "meter.meter2"));

  if (auto button = childClip(pop, "orderButton")) button->gotoAndStop(o.orderFlg == 0 ? 1 : 2);
  Tutility::toEnabled(pop, true);
  for (const char* name : {"orderCharaNameText", "orderCharaMessageText", "housyuuKinoko"}) {
    Tutility::toEnabled(child(pop, name), false);
  }
}

void OrderPop::_delete() {
  stopAndForgetTaps();
  // All three slots are released whatever the order held, since unfilled ones are hidden but still
  // have their mushroom piece.
  for (const char* name : {"picture1.orderKinoko", "picture2.orderKinoko", "picture3.orderKinoko", "housyuuKinoko"}) {
    if (auto piece = std::dynamic_pointer_cast<Kinoko>(child(pop, name))) piece->_delete();
  }
  if (auto portrait = std::dynamic_pointer_cast<OrderCharaPicture>(child(pop, "orderCharaPicture"))) portrait->_delete();
  releasePanel();
}

}  // namespace mellowcap
