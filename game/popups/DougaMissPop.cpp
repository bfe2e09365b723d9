#include "game/popups/DougaMissPop.h"

#include "app/Tutility.h"

namespace mellowcap {

DougaMissPop::DougaMissPop() {
  restAtTwo();
  stopAt(SHOWN_FRAME);
  stopAt(LAST_FRAME);
}

void DougaMissPop::bindChildren() {
  pop = getChild<platform::Clip>("pop");
  registerTap(pop ? pop->getChildByName("closeButton") : nullptr, [this] { onCloseButton(); });
}

void DougaMissPop::_start(MainScene* mainScene) {
  openPopup(mainScene);
  onButtonFlg = 0;
  Tutility::toEnabled(pop, true);
}

void DougaMissPop::_loop() {
  if (stat == 1) endAtLastFrame();
}

void DougaMissPop::_delete() {
  stopAndForgetTaps();
  if (pop) pop->removeChildren();
  pop = nullptr;
  MainScenePopup::_delete();
}

}  // namespace mellowcap
