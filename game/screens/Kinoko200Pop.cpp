/*
 * Runs a pop-up clip from opening to removal: _start resets it and plays from OPEN_FRAME with stat
 * at 1, and _loop, while stat is 1, takes it off its parent once the playhead stands on
 * LAST_FRAME.
 */
#include "game/screens/Kinoko200Pop.h"

#include "app/Main.h"
#include "app/MyClickManager.h"
#include "app/Tutility.h"

namespace mellowcap {

Kinoko200Pop::Kinoko200Pop() : StageClip(false) {
  restAtTwo();
  stopAt(SHOWN_FRAME);
  stopAt(LAST_FRAME);
}

void Kinoko200Pop::bindChildren() {
  pop = getChild<platform::Clip>("pop");
  auto close = pop ? pop->getChildByName("closeButton") : nullptr;
  if (close && main_ && main_->myClickManager) {
    main_->myClickManager->addEventListener(close, [this](platform::PointerEvent&) { onCloseButton(); });
    main_->myClickManager->setDownMeido(close, 0);
  }
}

void Kinoko200Pop::_start(MainScene* mainScene) {
  mainScene_ = mainScene;
  x = 0;
  y = 0;
  visible = true;
  gotoAndPlay(OPEN_FRAME);
  stat = 1;
  // The jump can add or replace timeline children and so refill pop through bindChildren, which is
  // why pop is enabled after it.
  Tutility::toEnabled(pop, true);
}

void Kinoko200Pop::_loop() {
  if (stat != 1 || currentFrame() != LAST_FRAME) return;
  visible = false;
  stat = 0;
  if (auto* owner = parent()) owner->removeChild(this);
}

void Kinoko200Pop::_delete() {
  mainScene_ = nullptr;
  if (pop) pop->removeChildren();
  pop = nullptr;
  StageClip::_delete();
}

}  // namespace mellowcap
