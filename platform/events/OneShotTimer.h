#pragma once
#include <cstdint>
#include <functional>

namespace platform {

class FrameLoop;

// A timer that fires once, `delayMs` after `start`, on the current frame loop's clock. Its owner
// keeps it as a field: the destructor cancels a pending fire, so a handler never outlives the
// object that set it. Starting a running timer starts it afresh.
class OneShotTimer {
 public:
  explicit OneShotTimer(int64_t delayMs = 0, std::function<void()> handler = {})
      : delayMs_(delayMs), handler_(std::move(handler)) {}
  ~OneShotTimer() { stop(); }
  OneShotTimer(const OneShotTimer&) = delete;
  OneShotTimer& operator=(const OneShotTimer&) = delete;

  void setDelay(int64_t delayMs) { delayMs_ = delayMs; }
  int64_t delay() const { return delayMs_; }
  void setHandler(std::function<void()> handler) { handler_ = std::move(handler); }

  // False (and nothing scheduled) when no frame loop runs.
  bool start();
  void stop();
  // Stops and forgets the fire: the same as stop for a one-shot timer.
  void reset() { stop(); }
  bool running() const { return id_ != 0; }

 private:
  int64_t delayMs_;
  std::function<void()> handler_;
  uint64_t id_ = 0;
  FrameLoop* loop_ = nullptr;
};

}  // namespace platform
