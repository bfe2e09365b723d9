#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/sound/SoundData.h"

namespace platform {

// The software mixer behind the audio output: voices of mono sounds at any sample rate,
// resampled to the output rate, summed with their gains (up to 2.5), and passed through a soft
// limiter so that loud moments never clip. Gain changes, starts and stops are ramped over a few
// milliseconds so they make no clicks. Not thread-safe by itself: the audio device holds its lock
// around every call.
class SoundMixer {
 public:
  explicit SoundMixer(int outputRate = 48000);

  int outputRate() const { return outputRate_; }

  void add(uint64_t id, std::shared_ptr<const SoundData> sound, double startMs, double gain);
  void setGain(uint64_t id, double gain);
  // Fades the voice out over a few milliseconds and drops it; it does not count as finished.
  void remove(uint64_t id);
  void removeAll();
  void setMuted(bool muted) { muted_ = muted; }

  // Milliseconds from the sound's beginning; negative when the voice is not known.
  double positionMs(uint64_t id) const;
  size_t voiceCount() const { return voices_.size(); }

  // Replaces `out` (frames × 2 interleaved floats, left then right) with the next block.
  void mix(float* out, size_t frames);

  // Voices that have played to their end since the last call, in the order they ended.
  std::vector<uint64_t> takeFinished();

 private:
  struct Voice {
    uint64_t id;
    std::shared_ptr<const SoundData> sound;
    double pos;   // in source frames
    double step;  // source frames per output frame
    float gain;   // now
    float target;
    bool leaving;
  };

  int outputRate_;
  float rampStep_;     // largest gain change per output frame
  float release_;      // limiter release per output frame
  float envelope_ = 0;
  float master_ = 1;
  bool muted_ = false;
  std::vector<Voice> voices_;
  std::vector<float> scratch_;
  std::vector<uint64_t> finished_;
};

}  // namespace platform
