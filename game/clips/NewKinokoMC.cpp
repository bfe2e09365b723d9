/*
 * Sends 24 back to 2 rather than 1, as the stop on 1 would end the loop.
 */
#include "game/clips/NewKinokoMC.h"

namespace mellowcap {

NewKinokoMC::NewKinokoMC() {
  stopAt(1);
  playFromAt(24, 2);
}

}  // namespace mellowcap
