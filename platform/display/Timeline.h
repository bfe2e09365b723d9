#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class DisplayObject;

// The state of a timeline child on a frame.
struct ChildState {
  double x = 0, y = 0;
  double scaleX = 1, scaleY = 1;
  double rotation = 0;
  double alpha = 1;
  bool visible = true;
};

// One child of a symbol's timeline: what it is (made once per clip instance by `make`), the
// frames it exists on, and its keyframes. Between two keyframes whose first has `tween` set the
// state is interpolated linearly; otherwise a keyframe holds until the next one.
struct ChildTrack {
  struct Key {
    int frame;
    ChildState state;
    bool tween;
  };
  std::string instanceName;
  std::function<std::shared_ptr<DisplayObject>()> make;
  int firstFrame = 1;
  int lastFrame = 1 << 30;
  std::vector<Key> keys;  // sorted by frame; at least one

  bool existsOn(int frame) const { return frame >= firstFrame && frame <= lastFrame; }
  ChildState stateAt(int frame) const;
  bool animated() const { return keys.size() > 1; }
};

// A symbol's timeline: frame count, labels and children in depth order.
struct Timeline {
  int totalFrames = 1;
  std::map<std::string, int> labels;
  std::vector<ChildTrack> tracks;

  // The frame of a label, 0 when there is none.
  int frameOfLabel(const std::string& label) const {
    auto it = labels.find(label);
    return it == labels.end() ? 0 : it->second;
  }
  // The label standing on the frame or the closest one before it ("" when none).
  std::string labelAt(int frame) const;
};

}  // namespace platform
