/*
 * Runs frame listeners, one-shot timers, pollers and posted events, either as a whole frame
 * through `runFrame` or, without listeners and rendering, through `pump`. Callbacks may change the
 * lists being walked, so each list copes in its own way: listeners are marked dead and swept
 * later, pollers are emptied and swept, timers are taken out before they fire, and posted events
 * are moved into a batch. Loops form a stack linked by `previous_`, with `g_current` at its top.
 */
#include "platform/events/FrameLoop.h"

#include <algorithm>

namespace platform {

namespace {
FrameLoop* g_current = nullptr;
}

FrameLoop::FrameLoop(Clock& clock) : clock_(clock), previous_(g_current) { g_current = this; }

FrameLoop::~FrameLoop() {
  if (g_current == this) g_current = previous_;
}

FrameLoop* FrameLoop::current() { return g_current; }

// Compares addresses without dereferencing `loop`, so a caller may ask about a pointer it kept.
bool FrameLoop::alive(const FrameLoop* loop) {
  for (const FrameLoop* l = g_current; l; l = l->previous_) {
    if (l == loop) return true;
  }
  return false;
}

int64_t FrameLoop::currentWallMs() {
  if (g_current) return g_current->clock().wallMs();
  return RealClock().wallMs();
}

void FrameLoop::addFrameListener(Key key, std::function<void()> fn) {
  for (auto& l : listeners_) {
    // A dead entry awaiting the sweep is not revived: a key removed and added again during
    // dispatch gets a new entry at the end, which waits for the next frame.
    if (l.key == key && l.alive) {
      l.fn = std::move(fn);
      return;
    }
  }
  listeners_.push_back({key, std::move(fn), true});
}

void FrameLoop::removeFrameListener(Key key) {
  for (auto& l : listeners_) {
    if (l.key == key) l.alive = false;
  }
  // `runFrame` walks the list by index, so erasing during dispatch would shift entries and skip a
  // listener.
  if (dispatchDepth_ == 0) {
    std::erase_if(listeners_, [](const Listener& l) { return !l.alive; });
  }
}

bool FrameLoop::hasFrameListener(Key key) const {
  return std::any_of(listeners_.begin(), listeners_.end(),
                     [key](const Listener& l) { return l.key == key && l.alive; });
}

uint64_t FrameLoop::setTimeout(int64_t delayMs, std::function<void()> fn) {
  const uint64_t id = nextTimerId_++;
  // Equal due times keep their insertion order in a multimap, so such timers fire in the order
  // they were set.
  timers_.emplace(clock_.monotonicMs() + std::max<int64_t>(0, delayMs), std::make_pair(id, std::move(fn)));
  return id;
}

void FrameLoop::clearTimeout(uint64_t id) {
  for (auto it = timers_.begin(); it != timers_.end(); ++it) {
    if (it->second.first == id) {
      timers_.erase(it);
      return;
    }
  }
}

void FrameLoop::addPoller(Key key, std::function<void()> fn) {
  for (auto& p : pollers_) {
    if (p.first == key) {
      p.second = std::move(fn);
      return;
    }
  }
  pollers_.emplace_back(key, std::move(fn));
}

void FrameLoop::removePoller(Key key) {
  for (auto& p : pollers_) {
    if (p.first == key) p.second = nullptr;
  }
}

bool FrameLoop::hasPoller(Key key) const {
  return std::any_of(pollers_.begin(), pollers_.end(), [key](const auto& p) { return p.first == key && p.second; });
}

void FrameLoop::post(std::function<void()> fn) { queued_.push_back(std::move(fn)); }

void FrameLoop::fireTimers() {
  const int64_t now = clock_.monotonicMs();
  // Timers set while these fire wait for the next pass, so one that re-arms itself with no delay
  // fires once a pass instead of holding the frame forever.
  const uint64_t firstLater = nextTimerId_;
  for (;;) {
    // The search restarts after each fire, because the callback may have set or cleared timers and
    // left an old iterator invalid.
    auto it = timers_.begin();
    while (it != timers_.end() && it->first <= now && it->second.first >= firstLater) ++it;
    if (it == timers_.end() || it->first > now) break;
    auto fn = std::move(it->second.second);
    timers_.erase(it);
    if (fn) fn();
  }
}

void FrameLoop::deliverEvents() {
  // Pollers may be removed (set empty) while running; drop them afterwards.
  for (size_t i = 0; i < pollers_.size(); ++i) {
    // A copy, since a poller that adds another may reallocate the vector. The size is read again
    // each round, so the added one runs in this same pass.
    auto fn = pollers_[i].second;
    if (fn) fn();
  }
  std::erase_if(pollers_, [](const auto& p) { return !p.second; });
  // Events posted while delivering wait for the next frame.
  auto batch = std::move(queued_);
  queued_.clear();
  for (auto& fn : batch) {
    if (fn) fn();
  }
}

void FrameLoop::runFrame() {
  ++frames_;
  if (advance_) advance_();
  ++dispatchDepth_;
  const size_t count = listeners_.size();
  for (size_t i = 0; i < count && i < listeners_.size(); ++i) {
    if (!listeners_[i].alive) continue;
    auto fn = listeners_[i].fn;  // a copy: the listener may replace or remove itself
    if (fn) fn();
  }
  --dispatchDepth_;
  if (dispatchDepth_ == 0) std::erase_if(listeners_, [](const Listener& l) { return !l.alive; });
  fireTimers();
  deliverEvents();
  if (render_) render_();
}

void FrameLoop::pump() {
  fireTimers();
  deliverEvents();
}

}  // namespace platform
