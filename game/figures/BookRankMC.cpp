/*
 * Shows and places one digit holder, leaving out the picture when its flipbook is absent.
 */
#include "game/figures/BookRankMC.h"

#include "app/MySprite.h"

namespace mellowcap {

void BookRankMC::showDigit(const std::shared_ptr<BookRankMC>& holder, int digit, double x) {
  if (!holder) return;
  holder->visible = true;
  holder->x = x;
  // Frames count from 1, so digit 0 goes to frame 1 and digit 9 to frame 10.
  if (holder->rank) holder->rank->gotoFrame(digit + 1);
}

}  // namespace mellowcap
