/*
 * Looks up the panel first, because both answer buttons are found inside it, then registers their
 * taps.
 */
#include "game/popups/QuestionPopup.h"

#include "game/clips/ChildDisplay.h"

namespace mellowcap {

void QuestionPopup::bindChildren() {
  pop = getChild<platform::Clip>("pop");
  registerTap(child(pop, "yesButton"), [this] { onYesButton(); });
  registerTap(child(pop, "noButton"), [this] { onNoButton(); });
}

}  // namespace mellowcap
