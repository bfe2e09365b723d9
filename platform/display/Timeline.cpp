/*
 * Works out what a timeline shows on a given frame: the held or interpolated state of a child, and
 * the label in force.
 */
#include "platform/display/Timeline.h"

namespace platform {

ChildState ChildTrack::stateAt(int frame) const {
  if (keys.empty()) return ChildState{};
  if (frame <= keys.front().frame) return keys.front().state;
  for (size_t i = 0; i + 1 < keys.size(); ++i) {
    const Key& a = keys[i];
    const Key& b = keys[i + 1];
    if (frame >= a.frame && frame < b.frame) {
      if (!a.tween) return a.state;
      // The divisor is at least 1 because a.frame <= frame < b.frame. With keys at 10 and 20,
      // frame 13 gives t = 0.3, so x going from 0 to 50 becomes 15.
      const double t = static_cast<double>(frame - a.frame) / (b.frame - a.frame);
      auto lerp = [t](double p, double q) { return p + (q - p) * t; };
      ChildState s;
      s.x = lerp(a.state.x, b.state.x);
      s.y = lerp(a.state.y, b.state.y);
      s.scaleX = lerp(a.state.scaleX, b.state.scaleX);
      s.scaleY = lerp(a.state.scaleY, b.state.scaleY);
      s.rotation = lerp(a.state.rotation, b.state.rotation);
      s.alpha = lerp(a.state.alpha, b.state.alpha);
      s.visible = a.state.visible;
      return s;
    }
  }
  return keys.back().state;
}

std::string Timeline::labelAt(int frame) const {
  std::string best;
  int bestFrame = 0;
  for (const auto& [name, f] : labels) {
    // Labels sharing a frame resolve to the first in name order, since only a strictly later frame
    // replaces the best.
    if (f <= frame && f > bestFrame) {
      best = name;
      bestFrame = f;
    }
  }
  return best;
}

}  // namespace platform
