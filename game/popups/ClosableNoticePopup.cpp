/*
 * Finds the notice's panel and ties its close button's tap to the latching handler.
 */
#include "game/popups/ClosableNoticePopup.h"

#include "game/clips/ChildDisplay.h"

namespace mellowcap {

void ClosableNoticePopup::bindChildren() {
  pop = getChild<platform::Clip>("pop");
  registerTap(child(pop, "closeButton"), [this] { onCloseButton(); });
}

}  // namespace mellowcap
