#include "platform/shell/SdlFramePacer.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {
int64_t periodUs(double frameRate) { return static_cast<int64_t>(std::llround(1e6 / frameRate)); }
}  // namespace

bool SdlFramePacer::frameDue(int64_t nowUs, double frameRate) {
  if (frameRate <= 0) {
    // Suspended: when frames come back the first one runs at once.
    started_ = false;
    return false;
  }
  if (!started_) {
    started_ = true;
    next_ = nowUs;
  }
  if (nowUs < next_) return false;
  next_ += periodUs(frameRate);
  // More than a frame behind: start the schedule again from now.
  if (next_ <= nowUs) next_ = nowUs + periodUs(frameRate);
  return true;
}

int64_t SdlFramePacer::waitUs(int64_t nowUs, double frameRate) const {
  if (frameRate <= 0) return kIdleWaitUs;
  if (!started_) return 0;
  return std::max<int64_t>(0, next_ - nowUs);
}

}  // namespace platform
