#include "game/popups/OkNoticePop.h"

#include "app/Tutility.h"
#include "game/clips/ChildDisplay.h"

namespace mellowcap {

OkNoticePop::OkNoticePop() {
  restAtTwo();
  stopAt(SHOWN_FRAME);
  stopAt(LAST_FRAME);
}

void OkNoticePop::bindChildren() {
  pop = getChild<platform::Clip>("pop");
  registerTap(child(pop, "okButton"), [this] { onOKButton(); });
}

void OkNoticePop::_start(MainScene* mainScene) {
  openPopup(mainScene);
  onButtonFlg = 0;
  Tutility::toEnabled(pop, true);
}

void OkNoticePop::_loop() {
  if (stat == 1) endAtLastFrame();
}

void OkNoticePop::_delete() {
  stopAndForgetTaps();
  if (pop) pop->removeChildren();
  pop = nullptr;
  MainScenePopup::_delete();
}

}  // namespace mellowcap
