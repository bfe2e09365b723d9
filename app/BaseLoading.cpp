/*
 * Plays the loading cover's timeline and reports when it has opened again. startFadeOut() adds a
 * frame listener, keepFadeOut() holds the cover, and startFadeIn() stores a callback that
 * endCheck() runs at frame 18. Only startFadeOut() adds that listener, so it must come before
 * startFadeIn().
 */
#include "app/BaseLoading.h"

#include "platform/events/FrameLoop.h"

namespace mellowcap {

BaseLoading::BaseLoading() = default;

BaseLoading::~BaseLoading() {
  // The listener captures this, so it must go before the object does.
  if (platform::FrameLoop* loop = platform::FrameLoop::current()) loop->removeFrameListener(this);
}

void BaseLoading::setup(std::shared_ptr<platform::Clip> look) { look_ = std::move(look); }

void BaseLoading::startFadeOut() {
  // The end check runs on the frame event, which reaches the cover also after it has left the
  // display tree.
  if (platform::FrameLoop* loop = platform::FrameLoop::current()) loop->addFrameListener(this, [this] { endCheck(); });
  gotoAndPlay(kFirstCoverFrame);
}

void BaseLoading::keepFadeOut() { gotoAndStop(kHoldFrame); }

void BaseLoading::startFadeIn(std::function<void()> callback) {
  fadeInCallback_ = std::move(callback);
  gotoAndPlay(kHoldFrame);
}

void BaseLoading::changeToLoading() {
  if (look_) look_->gotoAndStop(1);
}

void BaseLoading::changeToPreInter() {
  if (look_) look_->gotoAndStop(2);
}

void BaseLoading::changeToShowInterNow() {
  if (look_) look_->gotoAndStop(2);
}

void BaseLoading::endCheck() {
  if (currentFrame() != kLastFrame) return;
  if (platform::FrameLoop* loop = platform::FrameLoop::current()) loop->removeFrameListener(this);
  // Moved out and cleared before the call, so a callback that starts another fade does not have
  // its new callback wiped afterwards.
  std::function<void()> callback = std::move(fadeInCallback_);
  fadeInCallback_ = nullptr;
  if (callback) callback();
}

}  // namespace mellowcap
