#pragma once

namespace platform {
class Clip;
}

namespace mellowcap {

// Frame scripts that a clip gives the plain timeline clips its art places in it: they have
// passed their first frame already when the clip binds them, so each also takes its place now.
class PlacedTimeline {
 public:
  // A clip whose frames are states: it stays on the frame its owner sends it to.
  static void holdFrames(platform::Clip& child);
  // A run that rests at `rest` until played and stops at its last frame.
  static void restThenRunOnce(platform::Clip& child, int rest);
};

}  // namespace mellowcap
