/*
 * Frame 1 passes straight to the rest at 2; 27 stops.
 */
#include "game/clips/ComboBonus.h"

namespace mellowcap {

ComboBonus::ComboBonus() {
  goToAndStopAt(1, 2);
  stopAt(27);
}

}  // namespace mellowcap
