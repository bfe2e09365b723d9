#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include "platform/events/Clock.h"

namespace platform {

// The one thread's frame. One frame, in this order:
//  (1) the display tree advances every playing clip by one frame (the advance step);
//  (2) the per-frame event reaches every listener in registration order, objects outside the
//      display tree included;
//  (3) due one-shot timers fire;
//  (4) pollers run (network, extensions) and events queued since the last frame are delivered;
//  (5) the stage is rendered when a render step is attached.
// With frame rate 0 no frame runs, but `pump` still fires timers and delivers queued events.
class FrameLoop {
 public:
  using Key = const void*;

  explicit FrameLoop(Clock& clock);
  ~FrameLoop();
  FrameLoop(const FrameLoop&) = delete;
  FrameLoop& operator=(const FrameLoop&) = delete;

  // The loop of the running program (the most recently constructed one still alive).
  static FrameLoop* current();
  // Whether a loop is still alive: the running one or one it was constructed over.
  static bool alive(const FrameLoop* loop);
  // Milliseconds since 1970 on the running loop's clock (virtual in tests), or on the real
  // clock while no loop runs.
  static int64_t currentWallMs();

  Clock& clock() { return clock_; }

  double frameRate() const { return frameRate_; }
  void setFrameRate(double fps) { frameRate_ = fps < 0 ? 0 : fps; }

  void setAdvanceStep(std::function<void()> step) { advance_ = std::move(step); }
  void setRenderStep(std::function<void()> step) { render_ = std::move(step); }

  // Per-frame listeners, keyed by an owner address: adding a key twice keeps one listener (the
  // newer function replaces the older one in place). Removing during dispatch is safe; a
  // listener added during dispatch first runs in the next frame.
  void addFrameListener(Key key, std::function<void()> fn);
  void removeFrameListener(Key key);
  bool hasFrameListener(Key key) const;

  // One-shot timers on the clock's monotonic time. Ids are never 0.
  uint64_t setTimeout(int64_t delayMs, std::function<void()> fn);
  void clearTimeout(uint64_t id);

  // Pollers run once a frame in step (4) (and in `pump`), before the queued events.
  void addPoller(Key key, std::function<void()> fn);
  void removePoller(Key key);
  bool hasPoller(Key key) const;

  // Queues an event for delivery in step (4).
  void post(std::function<void()> fn);

  // Runs one whole frame (steps 1 to 5), whatever the frame rate.
  void runFrame();
  // Steps (3) and (4) alone: what still flows while the frame rate is 0.
  void pump();

  uint64_t framesRun() const { return frames_; }

 private:
  struct Listener {
    Key key;
    std::function<void()> fn;
    bool alive;
  };
  void fireTimers();
  void deliverEvents();

  Clock& clock_;
  double frameRate_ = 24;
  std::function<void()> advance_;
  std::function<void()> render_;
  std::vector<Listener> listeners_;
  int dispatchDepth_ = 0;
  std::multimap<int64_t, std::pair<uint64_t, std::function<void()>>> timers_;
  uint64_t nextTimerId_ = 1;
  std::vector<std::pair<Key, std::function<void()>>> pollers_;
  std::vector<std::function<void()>> queued_;
  uint64_t frames_ = 0;
  FrameLoop* previous_;
};

}  // namespace platform
