/*
 * Runs a one-button notice from opening to teardown, resting at 2 and pausing at the shown frame
 * until its close is played.
 */
#include "game/popups/FeverKaihouPop.h"

#include "app/Tutility.h"
#include "game/clips/ChildDisplay.h"

namespace mellowcap {

FeverKaihouPop::FeverKaihouPop() : MainScenePopup(LAST_FRAME) {
  restAtTwo();
  stopAt(SHOWN_FRAME);
  stopAt(LAST_FRAME);
}

void FeverKaihouPop::bindChildren() {
  pop = getChild<platform::Clip>("pop");
  registerTap(child(pop, "okButton"), [this] { onOKButton(); });
}

void FeverKaihouPop::_start(MainScene* mainScene) {
  openPopup(mainScene);
  onButtonFlg = 0;
  Tutility::toEnabled(pop, true);
}

void FeverKaihouPop::_loop() {
  if (stat == 1) endAtLastFrame();
}

void FeverKaihouPop::_delete() {
  // Taps are forgotten while the button still exists; the panel is emptied and dropped after that.
  stopAndForgetTaps();
  if (pop) pop->removeChildren();
  pop = nullptr;
  MainScenePopup::_delete();
}

}  // namespace mellowcap
