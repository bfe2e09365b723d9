/*
 * Rests on frame 1 and, on release, lets `dummyMC` run its own `_delete` before removing the
 * children.
 */
#include "game/clips/Spo0.h"

#include "game/clips/DummyMC.h"

namespace mellowcap {

Spo0::Spo0() { stopAt(1); }

void Spo0::bindChildren() { dummyMC = getChild<DummyMC>("dummyMC"); }

void Spo0::_delete() {
  releaseServices();
  deleteChild(dummyMC);
  removeChildren();
}

}  // namespace mellowcap
