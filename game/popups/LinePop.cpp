/*
 * Runs the follow popup from timeline stops to release: binding ties both buttons to their
 * latches, the loop only watches for the last frame, and the release stops taps before it forgets
 * the owner and empties the panel.
 */
#include "game/clips/ChildDisplay.h"
#include "game/popups/LinePop.h"

namespace mellowcap {

LinePop::LinePop() : PopupClip(LAST_FRAME) {
  restAtTwo();
  stopAt(SHOWN_FRAME);
  stopAt(LAST_FRAME);
}

void LinePop::bindChildren() {
  pop = getChild<platform::Clip>("pop");
  registerTap(child(pop, "friendButton"), [this] { onFriendButton(); });
  registerTap(child(pop, "closeButton"), [this] { onCloseButton(); });
}

void LinePop::_start(TitleScene* owner) {
  titleScene = owner;
  openPopup();
}

void LinePop::_loop() { endAtLastFrame(); }

void LinePop::_delete() {
  stopAndForgetTaps();
  titleScene = nullptr;
  emptyChild(pop);
  StageClip::_delete();
}

}  // namespace mellowcap
