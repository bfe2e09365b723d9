#pragma once
#include <cstdint>

namespace platform {

// When the window runs its next frame. Times are monotonic microseconds. Frames come at the
// frame rate; a frame that ran late moves the schedule instead of starting a burst of frames to
// catch up. With frame rate 0 no frame is due and the shell only pumps timers and events.
class SdlFramePacer {
 public:
  // How long the shell waits for events while no frame runs (frame rate 0).
  static constexpr int64_t kIdleWaitUs = 20000;

  // True when a frame is due at `nowUs`; it is then counted as started.
  bool frameDue(int64_t nowUs, double frameRate);
  // Microseconds to wait before the next frame (or the next idle pump), never negative.
  int64_t waitUs(int64_t nowUs, double frameRate) const;

 private:
  bool started_ = false;
  int64_t next_ = 0;
};

}  // namespace platform
