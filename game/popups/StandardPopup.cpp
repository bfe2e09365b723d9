/*
 * Sets the stops of the shared timeline and splits the release in two, so a subclass can free its
 * own pieces between `stopAndForgetTaps` and `releasePanel`.
 */
#include "game/popups/StandardPopup.h"

#include "platform/display/Clip.h"

namespace mellowcap {

StandardPopup::StandardPopup() : MainScenePopup(LAST_FRAME) {
  restAtTwo();
  stopAt(SHOWN_FRAME);
  stopAt(LAST_FRAME);
}

void StandardPopup::_delete() {
  stopAndForgetTaps();
  releasePanel();
}

void StandardPopup::releasePanel() {
  emptyChild(pop);
  MainScenePopup::_delete();
}

}  // namespace mellowcap
