/*
 * Puts the character of rank 1 in the panel when the popup starts, and releases it with the popup.
 */
#include "game/popups/ReviewPop2.h"

#include "app/Tutility.h"
#include "game/clips/CharaLookup.h"
#include "game/clips/ChildDisplay.h"
#include "game/figures/Chara.h"

namespace mellowcap {

void ReviewPop2::_start(MainScene* mainScene) {
  openPopup(mainScene);
  // The first mushroom, breathing at its first pose.
  if (auto holder = pop ? pop->getChild<Chara>("chara") : nullptr) holder->change(CharaLookup::setCharaMC(1));
  for (const char* answer : {"yesButton", "noButton"}) Tutility::toEnabled(child(pop, answer), true);
}

void ReviewPop2::_delete() {
  stopAndForgetTaps();
  // The character is looked up through `pop`, so it has to go before `releasePanel` empties that
  // panel.
  if (auto holder = pop ? pop->getChild<Chara>("chara") : nullptr) holder->_delete();
  releasePanel();
}

}  // namespace mellowcap
