/*
 * Wires three answer buttons, each of which latches its own number, and makes them live at the
 * start.
 */
#include "game/popups/ReviewPop1.h"

#include "app/Tutility.h"
#include "game/clips/ChildDisplay.h"

namespace mellowcap {

void ReviewPop1::bindChildren() {
  pop = getChild<platform::Clip>("pop");
  registerTap(child(pop, "reviewButton1"), [this] { onReviewButton1(); });
  registerTap(child(pop, "reviewButton2"), [this] { onReviewButton2(); });
  registerTap(child(pop, "reviewButton3"), [this] { onReviewButton3(); });
}

void ReviewPop1::_start(MainScene* mainScene) {
  openPopup(mainScene);
  // These names have to match those in `bindChildren`, or an answer with a registered tap is not
  // switched on here.
  for (const char* answer : {"reviewButton1", "reviewButton2", "reviewButton3"}) Tutility::toEnabled(child(pop, answer), true);
}

}  // namespace mellowcap
