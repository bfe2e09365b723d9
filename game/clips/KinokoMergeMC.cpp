/*
 * Sends 25 back to the rest at 2, so the next burst can start from 3 without a reset.
 */
#include "game/clips/KinokoMergeMC.h"

namespace mellowcap {

KinokoMergeMC::KinokoMergeMC() {
  playFromAt(1, 2);
  stopAt(2);
  goToAndStopAt(25, 2);
}

}  // namespace mellowcap
