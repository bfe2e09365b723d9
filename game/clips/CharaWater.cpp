/*
 * Stopping at frame 1 keeps the first look until changed.
 */
#include "game/clips/CharaWater.h"

namespace mellowcap {

CharaWater::CharaWater() {
  stopAt(1);
}

}  // namespace mellowcap
