#pragma once
#include <SDL.h>

#include <memory>
#include <vector>

#include "platform/events/Clock.h"
#include "platform/sound/SoundDevice.h"
#include "platform/sound/SoundMixer.h"

namespace platform {

class FrameLoop;

// The audio output of the window: an SDL audio device at 48 kHz stereo (float, or 16-bit when
// the output wants it) fed by the software mixer on SDL's audio thread. Voices that end there are
// collected by a poller of the frame loop and reported on the one thread.
class SdlSoundDevice final : public SoundDevice {
 public:
  // Opens the default output. When no output can be opened (no sound server, no card), logs why
  // and returns a silent device on `fallbackClock` instead, so the game plays on without sound.
  static std::shared_ptr<SoundDevice> open(Clock& fallbackClock);

  SdlSoundDevice() = default;
  ~SdlSoundDevice() override;
  SdlSoundDevice(const SdlSoundDevice&) = delete;
  SdlSoundDevice& operator=(const SdlSoundDevice&) = delete;

  const char* kind() const override { return "sdl"; }

 protected:
  void startVoice(uint64_t id, std::shared_ptr<const SoundData> sound, double startMs, double gain) override;
  double voicePositionMs(uint64_t id) const override;
  void setVoiceGain(uint64_t id, double gain) override;
  void stopVoice(uint64_t id) override;
  void stopAllVoices() override;
  void applySystemMute(bool muted) override;

 private:
  // Opens the output with this object as the audio thread's user data; false on failure.
  bool openOutput();
  static void fill(void* self, Uint8* stream, int len);
  void attachPoller();
  void collectFinished();

  SDL_AudioDeviceID device_ = 0;
  SDL_AudioSpec spec_{};
  SoundMixer mixer_;
  std::vector<float> block_;
  FrameLoop* loop_ = nullptr;
};

}  // namespace platform
