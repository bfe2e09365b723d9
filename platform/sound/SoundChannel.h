#pragma once
#include <cstdint>
#include <functional>
#include <memory>

namespace platform {

class SoundDevice;

// One play of a sound on a device: its position, its gain, a stop, and a completion event that
// comes once when the sound has played to its end (never after a stop). The event is delivered
// on the one thread, in the frame loop's event step. Dropping the last reference to a channel
// does not stop the sound; only `stop` (or the device's `stopAll`) does.
class SoundChannel {
 public:
  SoundChannel(std::weak_ptr<SoundDevice> device, uint64_t voice, double startMs, double lengthMs, double gain);
  SoundChannel(const SoundChannel&) = delete;
  SoundChannel& operator=(const SoundChannel&) = delete;

  // Milliseconds from the sound's beginning (the start offset included); the final position once
  // stopped or finished.
  double position() const;
  double lengthMs() const { return lengthMs_; }

  // The gain last set: 0 to 2.5, 1 being the sound's own level (above 1 amplifies).
  double volume() const { return gain_; }
  void setVolume(double gain);

  void stop();
  // True from the start until the sound is stopped or its completion has been delivered.
  bool isPlaying() const { return !stopped_ && !completed_; }
  bool isStopped() const { return stopped_; }

  void setOnComplete(std::function<void()> fn) { onComplete_ = std::move(fn); }

  uint64_t voiceId() const { return voice_; }

  // Gains above this are cut to it.
  static constexpr double kMaxGain = 2.5;
  static double clampGain(double gain);

 private:
  friend class SoundDevice;
  // Called by the device in the event step; does nothing after a stop.
  void deliverCompletion();
  // Called by the device's stopAll.
  void markStopped(double positionMs);

  std::weak_ptr<SoundDevice> device_;
  uint64_t voice_;
  double startMs_;
  double lengthMs_;
  double gain_;
  double finalPositionMs_ = -1;
  bool stopped_ = false;
  bool completed_ = false;
  std::function<void()> onComplete_;
};

}  // namespace platform
