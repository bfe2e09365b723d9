/*
 * Shows the help as frames of one panel and keeps the page number, the panel's frame and the two
 * arrows in agreement. Taps only latch; next and prev do the turning when called.
 */
#include "game/popups/HelpPop.h"

#include "app/Tutility.h"
#include "game/clips/ChildDisplay.h"

namespace mellowcap {

void HelpPop::bindChildren() {
  pop = getChild<platform::Clip>("pop");
  registerTap(child(pop, "nextButton"), [this] { onNextButton(); });
  registerTap(child(pop, "prevButton"), [this] { onPrevButton(); });
  registerTap(child(pop, "closeButton"), [this] { onCloseButton(); });
  if (pop) pop->gotoAndStop(page);
}

void HelpPop::_start(MainScene* mainScene) {
  openPopup(mainScene);
  page = 1;
  showPage();
  setVisible(child(pop, "prevButton"), false);
  setVisible(child(pop, "nextButton"), true);
  Tutility::toEnabled(pop, true);
}

void HelpPop::next() {
  // Held at the last page: from 7 it goes to 8, and from 8 it stays at 8.
  page = page + 1 >= PAGE_MAX ? PAGE_MAX : page + 1;
  showPage();
  setVisible(child(pop, "nextButton"), page < PAGE_MAX);
  setVisible(child(pop, "prevButton"), true);
}

void HelpPop::prev() {
  // Held at the first page: from 2 it goes to 1, and from 1 it stays.
  page = page - 1 <= 1 ? 1 : page - 1;
  showPage();
  setVisible(child(pop, "prevButton"), page > 1);
  setVisible(child(pop, "nextButton"), true);
}

void HelpPop::showPage() {
  if (pop) pop->gotoAndStop(page);
}

}  // namespace mellowcap
