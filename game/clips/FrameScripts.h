#pragma once
#include <string>

namespace platform {
class Clip;
}

namespace mellowcap {

// The frame-script shapes that the game's clips and the placed symbols of the art share. Each
// attaches a script to a frame of the clip (replacing one there before).
class FrameScripts {
 public:
  // Stops at `frame`.
  static void stopAt(platform::Clip& clip, int frame);
  // Stops at `frame` and hides the clip (a hidden rest).
  static void hiddenRestAt(platform::Clip& clip, int frame);
  // Jumps from `frame` to `target` and stops there.
  static void goToAndStopAt(platform::Clip& clip, int frame, int target);
  // Jumps from `frame` to `target` (a frame or a label) and plays on.
  static void playFromAt(platform::Clip& clip, int frame, int target);
  static void playFromAt(platform::Clip& clip, int frame, const std::string& label);
};

}  // namespace mellowcap
