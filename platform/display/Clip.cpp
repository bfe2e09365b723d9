/*
 * Moves a playhead along a timeline and keeps the clip's children in step with it. Jumps and
 * advanceFrame go through arrive, which sets the frame, lets showFrame add, pose or remove track
 * children, and then runs the frame's script. trackInstances_ runs parallel to the timeline's
 * tracks and remembers the child each one made. The first frame is special: setTimeline shows it
 * without a script, and enterFirstFrame runs that script later, once.
 */
#include "platform/display/Clip.h"

#include <algorithm>

#include "platform/display/AdvanceWalk.h"
#include "platform/io/Log.h"

namespace platform {

void Clip::setTimeline(std::shared_ptr<const Timeline> timeline) {
  // Children of an earlier timeline leave.
  for (auto& inst : trackInstances_) {
    if (inst && inst->parent() == this) removeChild(inst.get());
  }
  trackInstances_.clear();
  timeline_ = std::move(timeline);
  if (timeline_) trackInstances_.resize(timeline_->tracks.size());
  current_ = 1;
  showFrame(1);
}

// Needs totalFrames() to be at least 1, since std::clamp is undefined when the upper bound is
// below the lower.
int Clip::clampFrame(int frame) const { return std::clamp(frame, 1, totalFrames()); }

void Clip::showFrame(int frame) {
  if (!timeline_) return;
  bool changed = false;
  std::vector<std::shared_ptr<DisplayObject>> entering;
  const auto& tracks = timeline_->tracks;
  for (size_t i = 0; i < tracks.size(); ++i) {
    const ChildTrack& track = tracks[i];
    auto& inst = trackInstances_[i];
    if (track.existsOn(frame)) {
      // Judged by the remembered instance, not by its parent, so a child that code has removed is
      // not put back while its track lasts.
      const bool fresh = !inst;
      if (fresh) {
        // A counter, not a flag, because making a child can run its own showFrame and make
        // grandchildren.
        ++deferFirstFrames_;
        inst = track.make ? track.make() : nullptr;
        --deferFirstFrames_;
        if (!inst) continue;
        if (!track.instanceName.empty()) inst->name = track.instanceName;
        // Depth: just above the nearest earlier track child that is still here.
        int index = 0;
        // If track 0 stands at index 0 and track 1 is absent, track 2 goes in at index 1. With no
        // earlier track child present it goes to the back.
        for (size_t j = i; j-- > 0;) {
          if (trackInstances_[j] && trackInstances_[j]->parent() == this) {
            index = getChildIndex(trackInstances_[j].get()) + 1;
            break;
          }
        }
        addChildAt(inst, index);
        changed = true;
        entering.push_back(inst);
      }
      // A track without animation is posed once, on entry, so changes code makes to that child
      // afterwards survive later frames.
      if (fresh || track.animated()) {
        const ChildState s = track.stateAt(frame);
        inst->x = s.x;
        inst->y = s.y;
        inst->scaleX = s.scaleX;
        inst->scaleY = s.scaleY;
        inst->rotation = s.rotation;
        inst->alpha = s.alpha;
        inst->visible = s.visible;
      }
    } else if (inst) {
      // A child that code has moved to another parent stays there; the track just forgets it and
      // makes a new one next time.
      if (inst->parent() == this) removeChild(inst.get());
      inst = nullptr;
      changed = true;
    }
  }
  if (changed) bindChildren();
  // New timeline children arrive at their frame 1 once they stand in this clip.
  for (auto& child : entering) {
    if (auto* clip = dynamic_cast<Clip*>(child.get())) clip->enterFirstFrame();
  }
}

void Clip::arrive(int frame) {
  frame = clampFrame(frame);
  // Before the first frame is entered, a jump to the current frame still counts as an arrival and
  // runs its script, after which enterFirstFrame does nothing.
  if (frame == current_ && firstFrameEntered_) return;
  current_ = frame;
  firstFrameEntered_ = true;
  showFrame(frame);
  auto it = scripts_.find(frame);
  if (it != scripts_.end() && it->second) {
    auto script = it->second;  // the script may replace itself
    script();
  }
}

void Clip::gotoAndStop(int frame) {
  playing_ = false;
  arrive(frame);
}

void Clip::gotoAndPlay(int frame) {
  // Set before arriving so that a stop() in the frame's script has the last word.
  playing_ = true;
  arrive(frame);
}

void Clip::gotoAndStop(const std::string& label) {
  const int f = frameOfLabel(label);
  // Frames count from 1, so 0 can mean not found. The clip then keeps both its frame and its
  // playing state.
  if (f == 0) {
    logWarning("Clip", className() + ": no label \"" + label + "\"");
    return;
  }
  gotoAndStop(f);
}

void Clip::gotoAndPlay(const std::string& label) {
  const int f = frameOfLabel(label);
  if (f == 0) {
    logWarning("Clip", className() + ": no label \"" + label + "\"");
    return;
  }
  gotoAndPlay(f);
}

void Clip::nextFrame() {
  playing_ = false;
  if (current_ < totalFrames()) arrive(current_ + 1);
}

void Clip::prevFrame() {
  playing_ = false;
  if (current_ > 1) arrive(current_ - 1);
}

void Clip::addFrameScript(int frame, std::function<void()> script) {
  if (frame < 1) return;
  if (script) {
    scripts_[frame] = std::move(script);
  } else {
    scripts_.erase(frame);
  }
}

void Clip::enterFirstFrame() {
  if (firstFrameEntered_) return;
  firstFrameEntered_ = true;
  auto it = scripts_.find(current_);
  if (it != scripts_.end() && it->second) {
    auto script = it->second;
    script();
  }
}

void Clip::advanceFrame() {
  // Children present before this clip's own step advance; children its step adds start next
  // frame, and children it removes are skipped.
  const AdvanceWalk walk(children());
  // From here on the current frame counts as entered, so a late enterFirstFrame cannot run its
  // script.
  firstFrameEntered_ = true;
  if (playing_ && totalFrames() > 1) {
    // Wraps round: in a clip of 3 frames, 3 is followed by 1, whose script runs again. A one-frame
    // clip does not step.
    const int next = current_ >= totalFrames() ? 1 : current_ + 1;
    arrive(next);
  }
  for (const auto& c : walk) {
    if (c->parent() == this) c->advanceFrame();
  }
}

}  // namespace platform
