#include "game/popups/ReviewPop2.h"

#include "app/Tutility.h"
#include "game/clips/CharaLookup.h"
#include "game/clips/ChildDisplay.h"
#include "game/figures/Chara.h"

namespace mellowcap {

ReviewPop2::ReviewPop2() {
  restAtTwo();
  stopAt(SHOWN_FRAME);
  stopAt(LAST_FRAME);
}

void ReviewPop2::bindChildren() {
  pop = getChild<platform::Clip>("pop");
  registerTap(child(pop, "yesButton"), [this] { onYesButton(); });
  registerTap(child(pop, "noButton"), [this] { onNoButton(); });
}

void ReviewPop2::_start(MainScene* mainScene) {
  openPopup(mainScene);
  // The first mushroom, breathing at its first pose.
  if (auto holder = pop ? pop->getChild<Chara>("chara") : nullptr) holder->change(CharaLookup::setCharaMC(1));
  for (const char* answer : {"yesButton", "noButton"}) Tutility::toEnabled(child(pop, answer), true);
}

void ReviewPop2::_loop() {
  if (stat == 1) endAtLastFrame();
}

void ReviewPop2::_delete() {
  stopAndForgetTaps();
  if (auto holder = pop ? pop->getChild<Chara>("chara") : nullptr) holder->_delete();
  emptyChild(pop);
  MainScenePopup::_delete();
}

}  // namespace mellowcap
