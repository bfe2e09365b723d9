/*
 * Shows the running order as a basket and times its going down. `_start` fills the panel from the
 * scene's orders and leaves it hidden; `_loop` then watches the carried mushroom while the basket
 * stands, and the order flag while it is hidden. `orderKinokoNumUpdate` reads the same orders
 * again to refresh one line.
 */
#include "game/popups/OrderBox.h"

#include <string>

#include "app/GameServices.h"
#include "app/MySprite.h"
#include "app/Tutility.h"
#include "game/clips/ChildDisplay.h"
#include "game/clips/FrameScripts.h"
#include "game/figures/Kinoko.h"
#include "game/figures/OrderCharaPicture.h"
#include "game/main_scene/MainScene.h"
#include "game/popups/OrderSlots.h"
#include "game/popups/OrderSyousaiWaku.h"

namespace mellowcap {

OrderBox::OrderBox() : MainScenePopup(LAST_FRAME) {
  name = "orderBox";  // scripts reach it by this name
  goToAndStopAt(1, REST_FRAME);
  FrameScripts::hiddenRestAt(*this, REST_FRAME);
  stopAt(SHOWN_FRAME);
  FrameScripts::hiddenRestAt(*this, HIDDEN_FRAME);
  stopAt(LAST_FRAME);
}

void OrderBox::bindChildren() { mc = getChild<platform::Clip>("mc"); }

void OrderBox::_start(MainScene* mainScene) {
  // Set before the slots are filled, because `orderKinokoNumUpdate` works through it. Without a
  // scene the basket stays unfilled and `_loop` does nothing.
  mainScene_ = mainScene;
  x = 0;
  y = 0;
  visible = false;
  stat = 1;
  if (mc) mc->gotoAndStop(1);
  if (!mainScene) return;
  const Orders& o = mainScene->orders();
  auto panel = childClip(mc, "mc");
  if (auto portrait = std::dynamic_pointer_cast<OrderCharaPicture>(child(panel, "orderCharaPicture"))) {
    portrait->change();
    if (portrait->picture) portrait->picture->gotoFrame(o.orderCharaNo);
  }
  std::array<std::vector<OrderSlots::ObjectPtr>, 3> slots;
  for (int n = 1; n <= 3; ++n) {
    auto slot = std::dynamic_pointer_cast<platform::Container>(child(panel, "picture" + std::to_string(n)));
    OrderSlots::fillSlot(slot, o, n);
    // A line without a rank gets no count.
    if (OrderSlots::rank(o, n) > 0) orderKinokoNumUpdate(n);
    slots[n - 1] = {slot};
  }
  OrderSlots::layout(slots, OrderSlots::filled(o));
  Tutility::toEnabled(child(mc, "kago.star"), false);
  Tutility::toEnabled(this, false);
}

bool OrderBox::isUp() const { return currentFrame() >= OPEN_FRAME && currentFrame() <= SHOWN_FRAME; }

void OrderBox::orderKinokoNumUpdate(int slot) {
  // Lines are numbered from 1 to 3; other numbers are ignored.
  if (!mainScene_ || slot < 1 || slot > 3) return;
  const Orders& o = mainScene_->orders();
  auto slotClip = std::dynamic_pointer_cast<platform::Container>(child(mc, "mc.picture" + std::to_string(slot)));
  OrderSlots::showCount(slotClip, o, slot);
  // The banner is touched only while an order runs, so a finished order no longer changes it.
  if (o.orderFlg != 0 && OrderSlots::complete(o, slot)) {
    if (const auto& banner = o.orderSyousaiWaku) banner->hideSlot(slot);
  }
}

void OrderBox::_loop() {
  if (stat != 1 || !mainScene_) return;
  const Orders& o = mainScene_->orders();
  const int frame = currentFrame();
  if (frame == SHOWN_FRAME) {
    const auto& carried = mainScene_->carry().kinokoTemp;
    const bool carrying = carried && carried->visible;
    auto star = childClip(mc, "kago.star");
    const bool starResting = !star || star->currentFrame() == 2;
    // The wait runs when nothing visible is carried, or when the carried rank is not wanted and
    // the star is at rest. A star still playing for a delivery holds the basket up as long as a
    // mushroom is carried.
    const bool counts = !carrying || (!o.isWantedRank(carried->rank) && starResting);
    if (counts) {
      const int fps = services_ ? services_->frameRate() : 24;
      // At 24 frames a second the basket goes down on the 24th waiting frame in a row; a single
      // frame with a wanted mushroom starts the count again from 0.
      if (++keikaFrame >= fps) {
        gotoAndPlay(CLOSE_FRAME);
        keikaFrame = 0;
      }
    } else {
      keikaFrame = 0;
    }
  } else if ((frame == REST_FRAME || frame == HIDDEN_FRAME) && o.orderFlg == 0) {
    // Once the order is over a hidden basket jumps straight to its last frame, ahead of the end
    // check below. A standing one first goes down to frame 20.
    gotoAndStop(LAST_FRAME);
  }
  endAtLastFrame();
}

void OrderBox::_delete() {
  stopAndForgetTaps();
  // The pieces and the portrait are reached through `mc`, so they are released before it is
  // emptied.
  auto panel = childClip(mc, "mc");
  for (int n = 1; n <= 3; ++n) {
    if (auto piece = std::dynamic_pointer_cast<Kinoko>(child(panel, "picture" + std::to_string(n) + ".orderKinoko"))) {
      piece->_delete();
    }
  }
  if (auto portrait = std::dynamic_pointer_cast<OrderCharaPicture>(child(panel, "orderCharaPicture"))) portrait->_delete();
  emptyChild(mc);
  MainScenePopup::_delete();
}

}  // namespace mellowcap
