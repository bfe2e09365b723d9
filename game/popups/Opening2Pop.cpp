#include "game/popups/Opening2Pop.h"

#include "app/Tutility.h"

namespace mellowcap {

Opening2Pop::Opening2Pop() {
  restAtTwo();
  stopAt(SHOWN_FRAME);
  stopAt(LAST_FRAME);
}

void Opening2Pop::bindChildren() {
  pop = getChild<platform::Clip>("pop");
  registerTap(pop ? pop->getChildByName("closeButton") : nullptr, [this] { onCloseButton(); });
}

void Opening2Pop::_start(MainScene* mainScene) {
  openPopup(mainScene);
  onButtonFlg = 0;
  Tutility::toEnabled(pop ? pop->getChildByName("closeButton") : nullptr, true);
}

void Opening2Pop::_loop() {
  if (stat == 1) endAtLastFrame();
}

void Opening2Pop::_delete() {
  stopAndForgetTaps();
  if (pop) pop->removeChildren();
  pop = nullptr;
  MainScenePopup::_delete();
}

}  // namespace mellowcap
