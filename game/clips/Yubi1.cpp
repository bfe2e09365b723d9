/*
 * Repeats its taps without passing the stop on 1, so ending them is left to the owner.
 */
#include "game/clips/Yubi1.h"

namespace mellowcap {

Yubi1::Yubi1() {
  stopAt(1);
  playFromAt(24, 2);
}

}  // namespace mellowcap
