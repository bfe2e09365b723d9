/*
 * Fills the banner from the running order and groups each kind's picture, star and rank text, so
 * that the shared slot layout moves or hides them together. Later `hideSlot` takes one finished
 * line away without moving the others. The children are kept as members from binding until
 * `_delete` releases them.
 */
#include "game/popups/OrderSyousaiWaku.h"

#include <string>

#include "app/MySprite.h"
#include "app/Tutility.h"
#include "game/clips/ChildDisplay.h"
#include "game/figures/Kinoko.h"
#include "game/figures/OrderCharaPicture.h"
#include "game/main_scene/MainScene.h"
#include "game/popups/OrderSlots.h"
#include "platform/display/TextField.h"

namespace mellowcap {

OrderSyousaiWaku::OrderSyousaiWaku() : StageClip(true) { name = "orderSyousaiWaku"; }

void OrderSyousaiWaku::bindChildren() {
  orderCharaPicture = getChild<OrderCharaPicture>("orderCharaPicture");
  kinoko1 = getChild<Kinoko>("kinoko1");
  kinoko2 = getChild<Kinoko>("kinoko2");
  kinoko3 = getChild<Kinoko>("kinoko3");
  star1 = getChild<platform::Clip>("star1");
  star2 = getChild<platform::Clip>("star2");
  star3 = getChild<platform::Clip>("star3");
  kinokoRank1Text = getChildByName("kinokoRank1Text");
  kinokoRank2Text = getChildByName("kinokoRank2Text");
  kinokoRank3Text = getChildByName("kinokoRank3Text");
}

void OrderSyousaiWaku::_start(MainScene* mainScene) {
  // Stored before the null check, so a start without a scene also clears any earlier pointer. The
  // scene is not owned.
  mainScene_ = mainScene;
  if (!mainScene) return;
  const Orders& o = mainScene->orders();
  if (orderCharaPicture) {
    orderCharaPicture->change();
    if (orderCharaPicture->picture) orderCharaPicture->picture->gotoFrame(o.orderCharaNo);
  }
  const std::shared_ptr<Kinoko> pieces[3] = {kinoko1, kinoko2, kinoko3};
  const std::shared_ptr<platform::DisplayObject> ranks[3] = {kinokoRank1Text, kinokoRank2Text, kinokoRank3Text};
  const std::shared_ptr<platform::DisplayObject> stars[3] = {star1, star2, star3};
  std::array<std::vector<OrderSlots::ObjectPtr>, 3> slots;
  for (int n = 1; n <= 3; ++n) {
    const int rank = OrderSlots::rank(o, n);
    if (rank > 0) {
      OrderSlots::showBigKinoko(pieces[n - 1], rank);
      if (auto field = std::dynamic_pointer_cast<platform::TextField>(ranks[n - 1])) field->setText(std::to_string(rank));
    }
    // The picture must come first because the layout takes the slot's place from the first object.
    // With the picture at 40 and the star at 55, moving the slot to 100 shifts both by 60, so the
    // star lands at 115.
    slots[n - 1] = {pieces[n - 1], stars[n - 1], ranks[n - 1]};
  }
  OrderSlots::layout(slots, OrderSlots::filled(o));
  Tutility::toEnabled(this, false);
}

// Numbers outside 1 to 3 do nothing. The slot is only hidden, so its objects stay bound and are
// still released by `_delete`.
void OrderSyousaiWaku::hideSlot(int slot) {
  if (slot == 1) {
    for (const auto& o : std::initializer_list<std::shared_ptr<platform::DisplayObject>>{kinoko1, star1, kinokoRank1Text}) hide(o);
  } else if (slot == 2) {
    for (const auto& o : std::initializer_list<std::shared_ptr<platform::DisplayObject>>{kinoko2, star2, kinokoRank2Text}) hide(o);
  } else if (slot == 3) {
    for (const auto& o : std::initializer_list<std::shared_ptr<platform::DisplayObject>>{kinoko3, star3, kinokoRank3Text}) hide(o);
  }
}

void OrderSyousaiWaku::_delete() {
  releaseServices();
  // The portrait and the mushrooms are deleted through their members, while the stars and texts
  // only need their references dropped. All of this comes before the children are removed.
  deleteChild(orderCharaPicture);
  deleteChild(kinoko1);
  deleteChild(kinoko2);
  deleteChild(kinoko3);
  star1 = star2 = star3 = nullptr;
  kinokoRank1Text = kinokoRank2Text = kinokoRank3Text = nullptr;
  mainScene_ = nullptr;
  removeChildren();
}

}  // namespace mellowcap
