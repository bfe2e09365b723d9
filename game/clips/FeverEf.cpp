/*
 * Frames 1 and 32 both lead to the rest at 2.
 */
#include "game/clips/FeverEf.h"

namespace mellowcap {

FeverEf::FeverEf() {
  goToAndStopAt(1, 2);
  goToAndStopAt(32, 2);
}

}  // namespace mellowcap
