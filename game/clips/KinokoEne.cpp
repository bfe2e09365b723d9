/*
 * Lets frame 1 play on into the stop at 2, which a run started from 3 does not meet again.
 */
#include "game/clips/KinokoEne.h"

namespace mellowcap {

KinokoEne::KinokoEne() {
  playFromAt(1, 2);
  stopAt(2);
  stopAt(47);
}

}  // namespace mellowcap
