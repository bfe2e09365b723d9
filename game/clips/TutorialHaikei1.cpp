/*
 * Has no script leading from the last frame back to 2, so a finished fade-out stays there until
 * moved.
 */
#include "game/clips/TutorialHaikei1.h"

namespace mellowcap {

TutorialHaikei1::TutorialHaikei1() {
  goToAndStopAt(1, 2);
  stopAt(SHOWN_FRAME);
  stopAt(LAST_FRAME);
}

}  // namespace mellowcap
