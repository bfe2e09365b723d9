/*
 * Pairs the scripts it sets on a child with a direct call that puts the child in the same state at
 * once.
 */
#include "game/clips/PlacedTimeline.h"

#include "platform/display/Clip.h"

namespace mellowcap {

void PlacedTimeline::holdFrames(platform::Clip& child) {
  platform::Clip* c = &child;
  child.addFrameScript(1, [c] { c->stop(); });
  child.stop();
}

void PlacedTimeline::restThenRunOnce(platform::Clip& child, int rest) {
  platform::Clip* c = &child;
  // With `rest` 1 the stop below is enough; with `rest` 2, frame 1 jumps on to the stop at 2.
  if (rest != 1) child.addFrameScript(1, [c, rest] { c->gotoAndStop(rest); });
  child.addFrameScript(rest, [c] { c->stop(); });
  child.addFrameScript(child.totalFrames(), [c] { c->stop(); });
  child.gotoAndStop(rest);
}

}  // namespace mellowcap
