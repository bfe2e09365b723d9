/*
 * Loops from 76 back to 8 rather than 3, so frames 3 to 7 are not repeated.
 */
#include "game/clips/NewKinokoHikari.h"

namespace mellowcap {

NewKinokoHikari::NewKinokoHikari() {
  goToAndStopAt(1, 2);
  playFromAt(76, 8);
}

}  // namespace mellowcap
