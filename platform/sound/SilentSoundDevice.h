#pragma once
#include <map>

#include "platform/events/Clock.h"
#include "platform/sound/SoundDevice.h"

namespace platform {

// A device that plays nothing audible but keeps time like a real one: positions advance with the
// clock's monotonic time, and each sound reports its completion when its length has passed (a
// timer of the current frame loop). Used by tests on a virtual clock, by the headless driver, and
// by the window when no audio output can be opened.
class SilentSoundDevice final : public SoundDevice {
 public:
  explicit SilentSoundDevice(Clock& clock) : clock_(clock) {}

  const char* kind() const override { return "silent"; }

  // The gain a voice plays at, for tests (negative when it is not playing).
  double voiceGain(uint64_t id) const;

 protected:
  void startVoice(uint64_t id, std::shared_ptr<const SoundData> sound, double startMs, double gain) override;
  double voicePositionMs(uint64_t id) const override;
  void setVoiceGain(uint64_t id, double gain) override;
  void stopVoice(uint64_t id) override;
  void stopAllVoices() override;

 private:
  struct Voice {
    double startMs;
    double lengthMs;
    int64_t startedAt;
    double gain;
  };
  void finish(uint64_t id);

  Clock& clock_;
  std::map<uint64_t, Voice> voices_;
};

}  // namespace platform
