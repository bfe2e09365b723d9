/*
 * Sets just two stops, so a finished splash stays on 26 until it is moved.
 */
#include "game/clips/WaterMC2.h"

namespace mellowcap {

WaterMC2::WaterMC2() {
  stopAt(1);
  stopAt(26);
}

}  // namespace mellowcap
