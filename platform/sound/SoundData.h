#pragma once
#include <cstddef>
#include <vector>

namespace platform {

// One sound of the library: mono PCM samples in [-1, 1] at their own sample rate. Immutable once
// made; shared by every channel that plays it.
class SoundData {
 public:
  SoundData(int sampleRate, std::vector<float> samples);

  int sampleRate() const { return sampleRate_; }
  const std::vector<float>& samples() const { return samples_; }
  size_t frames() const { return samples_.size(); }
  // The whole sound's length in milliseconds.
  double lengthMs() const;
  // The largest absolute sample value.
  float peak() const;

 private:
  int sampleRate_;
  std::vector<float> samples_;
};

}  // namespace platform
