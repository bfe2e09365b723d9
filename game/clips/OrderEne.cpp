/*
 * Sets a stop at each end of a run, so it does not repeat by itself.
 */
#include "game/clips/OrderEne.h"

namespace mellowcap {

OrderEne::OrderEne() {
  stopAt(1);
  stopAt(28);
}

}  // namespace mellowcap
