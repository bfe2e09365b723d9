/*
 * Keeps the stop on 1 outside the loop by returning from 24 to 2.
 */
#include "game/clips/Yubi2.h"

namespace mellowcap {

Yubi2::Yubi2() {
  stopAt(1);
  playFromAt(24, 2);
}

}  // namespace mellowcap
