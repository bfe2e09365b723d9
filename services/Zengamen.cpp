/*
 * Shows a full-screen ad page in a frame on the application's root and tells the host how it
 * ended. make builds the frame parked off the stage, and _start brings it to the front, starts the
 * page and arms the time-out. After that _complete reveals the ad, _error parks the frame, or
 * _abortLoading gives up. `stat` carries the outcome between them: 2 once loaded, 9 once failed.
 */
#include "services/Zengamen.h"

#include "platform/art/Library.h"
#include "platform/display/Container.h"
#include "services/AdZengamen.h"
#include "services/ServiceHost.h"

namespace mellowcap {

namespace {
std::shared_ptr<platform::Container> root() {
  ServiceHost* host = ServiceHost::current();
  return host ? host->applicationRoot() : nullptr;
}
}  // namespace

std::shared_ptr<Zengamen> Zengamen::make(AdManager* hub, const std::string& appPrefix, int language) {
  auto frame = platform::art::Library::shared().make<Zengamen>(kSymbol);
  frame->setup(hub, appPrefix, language);
  return frame;
}

Zengamen::Zengamen() = default;

Zengamen::~Zengamen() {
  stopTimer();
  // The controller was given a plain pointer to this frame, so it goes first, while the frame's
  // other members still exist.
  adZengamen.reset();
}

void Zengamen::setup(AdManager* hub, const std::string& appPrefix, int language) {
  auto waku = getChild<platform::Clip>("ad_waku");
  if (waku) {
    waku->gotoAndStop(language == 0 || language == 1 ? 1 : 2);
    if (auto close = waku->getChildByName("close_btn")) {
      // The listener captures this; its id is kept so that _remove can detach it.
      closeListener_ = close->addEventListener(platform::PointerEventType::Press,
                                               [this](platform::PointerEvent&) { call_zengamen_stop(0); });
    }
    waku->visible = false;
  }
  park();
  adZengamen = std::make_unique<AdZengamen>(this, hub, appPrefix);
  if (auto loading = getChild<platform::Clip>("loading")) loading->stop();
}

void Zengamen::park() {
  x = -3000;
  y = -3000;
}

void Zengamen::set_alpha(double alpha) {
  if (auto haikei = getChildByName("haikei")) haikei->alpha = alpha;
}

void Zengamen::stopTimer() {
  if (timer) timer->stop();
  timer.reset();
  timerFlg = 0;
}

void Zengamen::_start() {
  adZengamen->_set(80, 431);
  visible = true;
  if (auto waku = getChildByName("ad_waku")) waku->visible = false;
  if (auto loading = getChild<platform::Clip>("loading")) {
    loading->visible = true;
    loading->play();
  }
  if (auto r = root()) {
    if (parent() != r.get()) r->addChild(shared_from_this());
    r->setChildIndex(this, r->numChildren() - 1);
  }
  if (stat == 9) return;
  x = 0;
  y = 0;
  adZengamen->_start();
  // The page may have failed at once: then the frame is parked and waits for nothing.
  if (stat == 9) return;
  // A repeated start replaces the running time-out, so only one is ever pending.
  stopTimer();
  timer = std::make_unique<platform::OneShotTimer>(kTimeoutMs, [this] { _abortLoading(); });
  timer->start();
  timerFlg = 1;
}

void Zengamen::_complete() {
  if (auto waku = getChildByName("ad_waku")) waku->visible = true;
  // The time-out is stopped before the host hears of the success, and stat 2 makes _abortLoading
  // return at once, so a loaded ad is not closed by it.
  if (timerFlg == 1) stopTimer();
  if (auto loading = getChild<platform::Clip>("loading")) {
    loading->visible = false;
    loading->stop();
  }
  stat = 2;
  x = 0;
  y = 0;
  if (ServiceHost* host = ServiceHost::current()) host->call_zengamen_ok();
}

void Zengamen::_error() {
  // Set first because _start reads it right after starting the page: on an immediate failure it
  // then arms no time-out.
  stat = 9;
  if (timerFlg == 1) stopTimer();
  park();
  adZengamen->_stop();
  if (ServiceHost* host = ServiceHost::current()) host->call_zengamen_ng();
}

void Zengamen::_abortLoading() {
  if (stat == 2 || stat == 9) return;
  timerFlg = 0;
  if (parent()) {
    // A time-out ends like a press of the close button: the host gets call_zengamen_stop(0), not
    // call_zengamen_ng.
    call_zengamen_stop(0);
    return;
  }
  // The hub closed the ad meanwhile.
  stat = 9;
  _remove();
}

void Zengamen::call_zengamen_stop(int flg) {
  // A frame already taken off does nothing, so the host is told once per showing.
  if (!parent()) return;
  // The parent may hold the last reference; without this one removeChild could destroy the frame
  // while the lines below still use it.
  auto keep = shared_from_this();
  parent()->removeChild(this);
  visible = false;
  park();
  if (auto loading = getChild<platform::Clip>("loading")) loading->stop();
  adZengamen->_stop();
  adZengamen->compFlg = 0;
  if (ServiceHost* host = ServiceHost::current()) host->call_zengamen_stop(flg);
}

void Zengamen::_chudan() { adZengamen->_chudan(); }
void Zengamen::_onActive() { adZengamen->_onActive(); }

// Takes the frame down without telling the host. The close button stays dead afterwards, as only
// setup adds its listener.
void Zengamen::_remove() {
  if (auto waku = getChild<platform::Container>("ad_waku")) {
    if (auto close = waku->getChildByName("close_btn"); close && closeListener_) close->removeEventListener(closeListener_);
  }
  closeListener_ = 0;
  stopTimer();
  if (parent()) parent()->removeChild(this);
  adZengamen->_stop();
}

}  // namespace mellowcap
