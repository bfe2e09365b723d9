/*
 * Stops its timeline at both ends of the run and makes its two placed clips hold their frames once
 * bound.
 */
#include "game/clips/Spo.h"

#include "game/clips/PlacedTimeline.h"

namespace mellowcap {

Spo::Spo() {
  stopAt(1);
  stopAt(34);
}

void Spo::bindChildren() {
  auto dropper = getChild<platform::Clip>("spo");
  auto drop = getChild<platform::Clip>("suiteki");
  // Compared before the fields are updated below, since the old value is what tells a new clip
  // from one already prepared.
  if (dropper && dropper != spo) PlacedTimeline::holdFrames(*dropper);
  if (drop && drop != suiteki) PlacedTimeline::holdFrames(*drop);
  spo = dropper;
  suiteki = drop;
}

void Spo::_delete() {
  releaseServices();
  emptyChild(spo);
  emptyChild(suiteki);
  removeChildren();
}

}  // namespace mellowcap
