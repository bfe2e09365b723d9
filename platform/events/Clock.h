#pragma once
#include <cstdint>

namespace platform {

// The one source of time: the wall clock (milliseconds since 1970) and a monotonic clock.
// The window uses the real one; tests and the headless driver use the virtual one, so a test
// can jump 15 minutes or two days ahead.
class Clock {
 public:
  virtual ~Clock() = default;
  virtual int64_t wallMs() const = 0;
  virtual int64_t monotonicMs() const = 0;
};

class RealClock final : public Clock {
 public:
  int64_t wallMs() const override;
  int64_t monotonicMs() const override;
};

class VirtualClock final : public Clock {
 public:
  explicit VirtualClock(int64_t startWallMs = 1798761600000LL /* 2027-01-01 */) : wall_(startWallMs) {}
  int64_t wallMs() const override { return wall_; }
  int64_t monotonicMs() const override { return mono_; }
  void advance(int64_t ms) {
    if (ms <= 0) return;
    wall_ += ms;
    mono_ += ms;
  }
  // Moves the wall clock alone (the player changing the device's date).
  void setWallMs(int64_t ms) { wall_ = ms; }

 private:
  int64_t wall_;
  int64_t mono_ = 0;
};

}  // namespace platform
