#pragma once
#include <cstdint>
#include <map>
#include <memory>

#include "platform/sound/SoundChannel.h"
#include "platform/sound/SoundData.h"

namespace platform {

// Where sounds are played: the SDL audio output with its mixer in the window, a silent device on
// the clock in tests and headless runs. The game reaches the program's device through `current`.
class SoundDevice : public std::enable_shared_from_this<SoundDevice> {
 public:
  virtual ~SoundDevice() = default;

  // Plays `sound` from `startMs` (cut to the sound's length) at `gain` (0 to 2.5). Null for a
  // null sound. The completion event is posted to the frame loop that is current when the sound
  // reaches its end.
  std::shared_ptr<SoundChannel> play(std::shared_ptr<const SoundData> sound, double startMs = 0, double gain = 1);

  // Stops every sound this device plays; none of them reports completion.
  void stopAll();

  // The system mute: silences the output without touching any channel's gain.
  void setSystemMuted(bool muted);
  bool systemMuted() const { return systemMuted_; }

  // Channels started and neither stopped nor finished.
  size_t activeCount() const { return channels_.size(); }

  virtual const char* kind() const = 0;

  // The device of the running program, or null.
  static SoundDevice* current();
  static std::shared_ptr<SoundDevice> currentShared();
  static void setCurrent(std::shared_ptr<SoundDevice> device);
  static void reset() { setCurrent(nullptr); }

 protected:
  // Back-end hooks. A voice id is never 0 and never reused.
  virtual void startVoice(uint64_t id, std::shared_ptr<const SoundData> sound, double startMs, double gain) = 0;
  virtual double voicePositionMs(uint64_t id) const = 0;  // negative when the voice is gone
  virtual void setVoiceGain(uint64_t id, double gain) = 0;
  virtual void stopVoice(uint64_t id) = 0;
  virtual void stopAllVoices() = 0;
  virtual void applySystemMute(bool muted) { (void)muted; }

  // A back end calls this on the one thread when a voice has played to its end.
  void voiceFinished(uint64_t id);

 private:
  friend class SoundChannel;
  double positionOf(uint64_t id) const { return voicePositionMs(id); }
  void gainOf(uint64_t id, double gain) { setVoiceGain(id, gain); }
  void stopped(uint64_t id);

  std::map<uint64_t, std::weak_ptr<SoundChannel>> channels_;
  uint64_t nextVoice_ = 1;
  bool systemMuted_ = false;
};

}  // namespace platform
