/*
 * Frame 1 passes straight to the rest at 2; 32 stops.
 */
#include "game/clips/BookJoukaEnsyutsu.h"

namespace mellowcap {

BookJoukaEnsyutsu::BookJoukaEnsyutsu() {
  goToAndStopAt(1, 2);
  stopAt(32);
}

}  // namespace mellowcap
