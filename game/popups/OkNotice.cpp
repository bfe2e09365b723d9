/*
 * Runs a one-button notice: `bindChildren` wires the tap, `_start` opens the notice and `_loop`
 * ends it at the last frame.
 */
#include "game/popups/OkNotice.h"

#include "app/Tutility.h"

namespace mellowcap {

OkNotice::OkNotice() : MainScenePopup(LAST_FRAME) {
  restAtTwo();
  stopAt(SHOWN_FRAME);
  stopAt(LAST_FRAME);
}

void OkNotice::bindChildren() {
  pop = getChild<platform::Clip>("pop");
  registerTap(okButton(), [this] { onOKButton(); });
}

std::shared_ptr<platform::DisplayObject> OkNotice::okButton() const {
  return pop ? pop->getChildByName("okButton") : nullptr;
}

void OkNotice::_start(MainScene* mainScene) {
  openPopup(mainScene);
  // Clears the latch, so a press from an earlier opening is not read again.
  onButtonFlg = 0;
  Tutility::toEnabled(pop, true);
  Tutility::toEnabled(okButton(), true);
}

void OkNotice::_loop() {
  if (stat == 1) endAtLastFrame();
}

void OkNotice::_delete() {
  stopAndForgetTaps();
  if (pop) pop->removeChildren();
  // From here `okButton` gives null, since it looks through `pop`.
  pop = nullptr;
  MainScenePopup::_delete();
}

}  // namespace mellowcap
