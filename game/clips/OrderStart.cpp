/*
 * Moves from 1 to the rest at 2, and leaves a finished run standing on 68.
 */
#include "game/clips/OrderStart.h"

namespace mellowcap {

OrderStart::OrderStart() {
  goToAndStopAt(1, 2);
  stopAt(68);
}

}  // namespace mellowcap
