/*
 * Fills the notice with the name and portrait of the customer whose number the caller passes, and
 * latches its one button for the owner to read. The panel is switched off at binding and on again
 * only once `_start` has filled it.
 */
#include "game/popups/OrderFriendPop.h"

#include <string>

#include "app/GameServices.h"
#include "app/MySprite.h"
#include "app/Tables.h"
#include "app/Tutility.h"
#include "game/clips/ChildDisplay.h"
#include "game/figures/OrderCharaPicture.h"

namespace mellowcap {

OrderFriendPop::OrderFriendPop() {
  name = "orderFriendPop";  // scripts reach it by this name
}

void OrderFriendPop::bindChildren() {
  pop = getChild<platform::Clip>("pop");
  registerTap(child(pop, "okButton"), [this] { onButtonFlg = BUTTON_OK; });
  Tutility::toEnabled(pop, false);
}

void OrderFriendPop::_start(MainScene* mainScene, int orderCharaNo) {
  openPopup(mainScene);
  Tables* tables = services_ ? &services_->tables() : nullptr;
  // Without services the name is empty but the notice still opens and can be closed.
  setText(pop, "orderCharaNameText", tables ? tables->getIrainushiData(orderCharaNo, 1) : std::string());
  if (auto portrait = std::dynamic_pointer_cast<OrderCharaPicture>(child(pop, "orderCharaPicture"))) {
    portrait->change();
    if (portrait->picture) portrait->picture->gotoFrame(orderCharaNo);
  }
  Tutility::toEnabled(child(pop, "okButton"), true);
  Tutility::toEnabled(pop, true);
  Tutility::toEnabled(child(pop, "orderCharaNameText"), false);
}

void OrderFriendPop::_delete() {
  stopAndForgetTaps();
  // The portrait is looked up through `pop`, so it goes before the panel is released.
  if (auto portrait = std::dynamic_pointer_cast<OrderCharaPicture>(child(pop, "orderCharaPicture"))) portrait->_delete();
  releasePanel();
}

}  // namespace mellowcap
