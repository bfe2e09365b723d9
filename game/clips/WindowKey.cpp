/*
 * Rests itself at frame 2 and gives its key clip the same rest when binding it.
 */
#include "game/clips/WindowKey.h"

#include "game/clips/PlacedTimeline.h"

namespace mellowcap {

WindowKey::WindowKey() {
  restAtTwo();
  stopAt(39);
}

void WindowKey::bindChildren() {
  auto key = getChild<platform::Clip>("mc");
  // Skipped for a key already bound, as it would send a turning key back to 2.
  if (key && key != mc) PlacedTimeline::restThenRunOnce(*key, 2);
  mc = key;
}

void WindowKey::_delete() {
  releaseServices();
  emptyChild(mc);
  removeChildren();
}

}  // namespace mellowcap
