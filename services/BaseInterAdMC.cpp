/*
 * Shows and hides the static interstitial. show() has the hub put the rectangle ad on the
 * placement box, mutes the system and moves the clip to the top of the application root, while
 * close() reverses this and tells the hub. The idle watch is a second way into show(): a frame
 * listener counts frames, pointer input sets the count back to zero, and reaching the limit opens
 * the ad. _isShown guards both paths, so a repeated show() or close() does not run the hub's
 * callbacks twice.
 */
#include "services/BaseInterAdMC.h"

#include "platform/events/FrameLoop.h"
#include "platform/shell/Runtime.h"
#include "services/AdManager.h"
#include "services/InterAdType.h"
#include "services/ServiceHost.h"

namespace mellowcap {

namespace {
void systemMute(bool on) {
  if (ServiceHost* host = ServiceHost::current()) host->setSystemMute(on);
}
}  // namespace

BaseInterAdMC::BaseInterAdMC() {
  visible = false;
  stop();
}

BaseInterAdMC::~BaseInterAdMC() { listenHouchi(false); }

void BaseInterAdMC::setup(AdManager* hub, std::shared_ptr<platform::DisplayObject> placementBox,
                          std::shared_ptr<platform::DisplayObject> button, int houchiSeconds) {
  hub_ = hub;
  // The limit is kept in frames, using the rate read now: 60 seconds at 24 frames per second gives
  // 1440.
  houchiFrameLimit = houchiSeconds * framesPerSecond();
  adDummy = std::move(placementBox);
  closeButton = std::move(button);
  if (closeButton) {
    closeListener_ = closeButton->addEventListener(platform::PointerEventType::Release,
                                                   [this](platform::PointerEvent&) { onCloseButton(); });
  }
  ensureOnRoot();
}

int BaseInterAdMC::framesPerSecond() const {
  const ServiceHost* host = ServiceHost::current();
  return host ? host->frameRate() : 24;
}

bool BaseInterAdMC::ensureOnRoot() {
  ServiceHost* host = ServiceHost::current();
  const auto root = host ? host->applicationRoot() : nullptr;
  if (!root) return false;
  // shared_from_this() needs a shared_ptr that already owns this object, so this must not be
  // reached from the constructor.
  if (parent() != root.get()) root->addChildAt(shared_from_this(), _isShown ? root->numChildren() : 0);
  return true;
}

void BaseInterAdMC::release() {
  listenHouchi(false);
  if (closeButton && closeListener_) closeButton->removeEventListener(closeListener_);
  closeListener_ = 0;
  if (parent()) parent()->removeChild(this);
  hub_ = nullptr;
}

bool BaseInterAdMC::isReadyAd() const { return hub_ && hub_->isReadyInterAdRectan(); }

void BaseInterAdMC::show(const std::string& kubun) {
  if (_isShown) {
    systemMute(true);
    return;
  }
  _isShown = true;
  if (hub_) hub_->callInterAdStartCallback(false, kubun);
  // The look is chosen while the clip is still hidden, so it never appears with the previous
  // occasion's look.
  changeDispType(kubun);
  if (hub_) {
    hub_->_stop_jishaWall();
    hub_->_stop_jishaZengamen();
  }
  systemMute(true);
  if (hub_) {
    // Hiding comes first, so that it cannot take away the rectangle shown right after it.
    hub_->hideAllAds();
    hub_->showInterAdRectan(adDummy.get());
  }
  visible = true;
  keepTop();
}

void BaseInterAdMC::close() {
  if (!_isShown) return;
  // Cleared before the hub's callbacks run, so a callback that calls close() again returns at
  // once.
  _isShown = false;
  visible = false;
  if (ensureOnRoot()) parent()->setChildIndex(this, 0);
  systemMute(false);
  if (hub_) {
    hub_->closeInterAdRectan();
    hub_->unHideAllAds();
    hub_->callInterAdEndCallback();
    hub_->interAdClosedCallback();
    hub_->resetRectanAdCondition();
  }
}

void BaseInterAdMC::onCloseButton() { close(); }

void BaseInterAdMC::keepTop() {
  if (ensureOnRoot()) parent()->setChildIndex(this, parent()->numChildren() - 1);
}

void BaseInterAdMC::setHouchi(bool on, int seconds) {
  _isEnabledHouchi = on;
  houchiFrameCount = 0;
  if (seconds != -1) houchiFrameLimit = seconds * framesPerSecond();
  // In either mode the watch stays off, although isEnabledHouchi() still reports what was asked
  // for.
  const bool modes = hub_ && (hub_->isSinsaMode() || hub_->isNoAdMode());
  listenHouchi(on && !modes);
}

void BaseInterAdMC::listenHouchi(bool on) {
  // Registering twice would overwrite the listener ids, and the first pair could no longer be
  // removed.
  if (on == listening_) return;
  listening_ = on;
  platform::FrameLoop* loop = platform::FrameLoop::current();
  if (on) {
    // The stage hears every press and move, also those that hit nothing that takes input.
    if (platform::Runtime* runtime = platform::Runtime::current()) {
      const auto& stage = runtime->stagePtr();
      stage_ = stage;
      pressListener_ = stage->addEventListener(platform::PointerEventType::Press, [this](platform::PointerEvent&) { onTouch(); });
      moveListener_ = stage->addEventListener(platform::PointerEventType::Move, [this](platform::PointerEvent&) { onTouch(); });
    }
    if (loop) loop->addFrameListener(this, [this] { houchiCheckLoop(); });
  } else {
    if (auto stage = stage_.lock()) {
      stage->removeEventListener(pressListener_);
      stage->removeEventListener(moveListener_);
    }
    stage_.reset();
    pressListener_ = moveListener_ = 0;
    if (loop) loop->removeFrameListener(this);
  }
}

void BaseInterAdMC::houchiCheckLoop() {
  // These early returns pause the count without clearing it, so only frames with a ready ad and
  // nothing in the way add up.
  if (_isShown) return;
  if (const ServiceHost* host = ServiceHost::current(); host && host->isSuspended()) return;
  if (!hub_ || !hub_->isReadyInterAdRectan()) return;
  if (hub_->_is_disp_jishaZengamen()) return;
  if (++houchiFrameCount >= houchiFrameLimit) {
    houchiFrameCount = 0;
    show(InterAdType::HOUCHI);
  }
}

}  // namespace mellowcap
