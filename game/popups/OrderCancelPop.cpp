/*
 * Asks whether to cancel the running order, with a still copy of the order basket in the panel.
 * The base class's binding runs first, and the panel takes taps only once `_start` has filled it.
 */
#include "game/popups/OrderCancelPop.h"

#include "app/Tutility.h"
#include "game/clips/ChildDisplay.h"
#include "game/popups/OrderBox.h"

namespace mellowcap {

OrderCancelPop::OrderCancelPop() {
  name = "orderCancelPop";  // scripts reach it by this name
}

void OrderCancelPop::bindChildren() {
  QuestionPopup::bindChildren();
  Tutility::toEnabled(pop, false);
}

void OrderCancelPop::_start(MainScene* mainScene) {
  openPopup(mainScene);
  // The running order as the basket shows it, standing still: the popup never runs its loop.
  if (auto box = pop ? pop->getChild<OrderBox>("orderBox") : nullptr) {
    // The basket's own `_start` hides it and puts it at the origin, so its place, visibility and
    // frame have to be set afterwards.
    box->_start(mainScene);
    box->y = ORDER_BOX_Y;
    box->visible = true;
    box->gotoAndStop(OrderBox::SHOWN_FRAME);
    // Only the order's lines are wanted here, so the basket art, the customer and the customer's
    // frame are hidden.
    hide(child(box->mc, "kago"));
    hide(child(box->mc, "mc.orderCharaPicture"));
    hide(child(box->mc, "mc.orderCharaPictureWaku"));
    if (auto frame = childClip(box->mc, "mc.waku")) frame->gotoAndStop(2);
    Tutility::toEnabled(box, false);
  }
  Tutility::toEnabled(child(pop, "yesButton"), true);
  Tutility::toEnabled(child(pop, "noButton"), true);
  Tutility::toEnabled(pop, true);
  Tutility::toEnabled(child(pop, "orderBox"), false);
}

void OrderCancelPop::_delete() {
  stopAndForgetTaps();
  // The basket is found through `pop`, so it is released before the panel.
  if (auto box = pop ? pop->getChild<OrderBox>("orderBox") : nullptr) box->_delete();
  releasePanel();
}

}  // namespace mellowcap
