/*
 * Parts one timeline into two runs with a stop at 43, the second run starting where the first one
 * halted.
 */
#include "game/clips/Kiri.h"

namespace mellowcap {

Kiri::Kiri() {
  goToAndStopAt(1, 2);
  stopAt(43);
  stopAt(56);
}

}  // namespace mellowcap
