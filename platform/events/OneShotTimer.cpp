#include "platform/events/OneShotTimer.h"

#include "platform/events/FrameLoop.h"

namespace platform {

bool OneShotTimer::start() {
  stop();
  FrameLoop* loop = FrameLoop::current();
  if (!loop) return false;
  loop_ = loop;
  id_ = loop->setTimeout(delayMs_ < 0 ? 0 : delayMs_, [this] {
    id_ = 0;
    if (handler_) {
      // The handler may drop the timer's owner, and so the timer: run a copy.
      std::function<void()> fn = handler_;
      fn();
    }
  });
  return true;
}

void OneShotTimer::stop() {
  if (id_ == 0) return;
  // A loop that is no longer the running one has gone or will not run again.
  if (loop_ == FrameLoop::current()) loop_->clearTimeout(id_);
  id_ = 0;
  loop_ = nullptr;
}

}  // namespace platform
