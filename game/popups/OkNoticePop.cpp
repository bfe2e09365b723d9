/*
 * Wires the panel's one button to the latch and, on opening, clears that latch before the panel
 * takes taps.
 */
#include "game/popups/OkNoticePop.h"

#include "app/Tutility.h"
#include "game/clips/ChildDisplay.h"

namespace mellowcap {

void OkNoticePop::bindChildren() {
  pop = getChild<platform::Clip>("pop");
  registerTap(child(pop, "okButton"), [this] { onOKButton(); });
}

void OkNoticePop::_start(MainScene* mainScene) {
  openPopup(mainScene);
  onButtonFlg = 0;
  Tutility::toEnabled(pop, true);
}

}  // namespace mellowcap
