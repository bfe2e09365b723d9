/*
 * Plays one count per second and ends each hidden, because frame 27 returns to frame 2's script.
 */
#include "game/clips/FeverNokoriFive.h"

#include "game/clips/PlacedTimeline.h"

namespace mellowcap {

FeverNokoriFive::FeverNokoriFive() {
  restAtTwo();
  addFrameScript(2, [this] {
    stop();
    visible = false;
  });
  goToAndStopAt(27, 2);
}

void FeverNokoriFive::bindChildren() {
  auto count = getChild<platform::Clip>("mc");
  // Done once per inner clip, not at each binding.
  if (count && count != mc) PlacedTimeline::holdFrames(*count);
  mc = count;
}

}  // namespace mellowcap
