/*
 * Frame 28 jumps back to frame 1, ready for another burst.
 */
#include "game/clips/BookJouka.h"

namespace mellowcap {

BookJouka::BookJouka() {
  stopAt(1);
  goToAndStopAt(28, 1);
}

}  // namespace mellowcap
