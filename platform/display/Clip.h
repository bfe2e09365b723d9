#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/Container.h"
#include "platform/display/Timeline.h"

namespace platform {

// A timeline clip. Frames count from 1. A frame script runs synchronously each time the playhead
// arrives at its frame, by playing into it or by a jump; stopping never reruns it, and a jump to
// the frame the clip already stands on is no arrival. A clip built from a symbol takes its
// children's per-frame states from the symbol's timeline, keeping the same child instance across
// the frames where the art keeps it. A frame beyond the last is clamped to the last; an unknown
// label is ignored with a log line.
class Clip : public Container {
 public:
  Clip() = default;

  std::string className() const override { return className_.empty() ? "Clip" : className_; }
  void setClassName(std::string name) { className_ = std::move(name); }

  // Takes the timeline and shows its frame 1 (no script runs).
  void setTimeline(std::shared_ptr<const Timeline> timeline);
  const std::shared_ptr<const Timeline>& timeline() const { return timeline_; }

  int currentFrame() const { return current_; }
  int totalFrames() const { return timeline_ ? timeline_->totalFrames : 1; }
  std::string currentLabel() const { return timeline_ ? timeline_->labelAt(current_) : std::string(); }
  bool isPlaying() const { return playing_; }
  // The frame a label stands on, 0 when the timeline has no such label.
  int frameOfLabel(const std::string& label) const { return timeline_ ? timeline_->frameOfLabel(label) : 0; }

  void play() { playing_ = true; }
  void stop() { playing_ = false; }
  void gotoAndStop(int frame);
  void gotoAndPlay(int frame);
  void gotoAndStop(const std::string& label);
  void gotoAndPlay(const std::string& label);
  void nextFrame();
  void prevFrame();

  // Attaches a script to a frame (replacing an earlier one); an empty function detaches it.
  void addFrameScript(int frame, std::function<void()> script);

  // Arrival at frame 1 after construction: runs frame 1's script once. The art library calls it
  // as the last step of making a clip, so the script runs before the owner's first call.
  void enterFirstFrame();

  void advanceFrame() override;

  // While a timeline makes its children, their frame 1 waits until they stand in their parent
  // (so a frame-1 script can see or leave its parent); the library asks this before entering.
  static bool firstFramesDeferred() { return deferFirstFrames_ > 0; }

 protected:
  // Called whenever the timeline added or removed children: fill named-child fields here.
  virtual void bindChildren() {}

 private:
  void arrive(int frame);
  void showFrame(int frame);
  int clampFrame(int frame) const;

  std::string className_;
  std::shared_ptr<const Timeline> timeline_;
  std::vector<std::shared_ptr<DisplayObject>> trackInstances_;
  std::map<int, std::function<void()>> scripts_;
  int current_ = 1;
  bool playing_ = true;
  bool firstFrameEntered_ = false;
  static inline int deferFirstFrames_ = 0;
};

}  // namespace platform
