/*
 * Binds the drop box by name; `_delete` releases services first, then the children.
 */
#include "game/clips/Cell.h"

#include "game/clips/DummyMC.h"

namespace mellowcap {

Cell::Cell() = default;

void Cell::bindChildren() { dummy2 = getChild<DummyMC>("dummy2"); }

void Cell::_delete() {
  releaseServices();
  deleteChild(dummy2);
  removeChildren();
}

}  // namespace mellowcap
