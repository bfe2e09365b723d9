/*
 * Rests at 2, halts a run at 50 and, on release, empties the bound `water` clip before removing
 * its own children.
 */
#include "game/clips/WaterMC1.h"

namespace mellowcap {

WaterMC1::WaterMC1() {
  restAtTwo();
  stopAt(50);
}

void WaterMC1::bindChildren() { water = getChild<platform::Clip>("water"); }

void WaterMC1::_delete() {
  releaseServices();
  emptyChild(water);
  removeChildren();
}

}  // namespace mellowcap
