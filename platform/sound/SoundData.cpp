#include "platform/sound/SoundData.h"

#include <cmath>

namespace platform {

SoundData::SoundData(int sampleRate, std::vector<float> samples)
    : sampleRate_(sampleRate > 0 ? sampleRate : 1), samples_(std::move(samples)) {}

double SoundData::lengthMs() const { return static_cast<double>(samples_.size()) * 1000.0 / sampleRate_; }

float SoundData::peak() const {
  float p = 0;
  for (float s : samples_) p = std::fmax(p, std::fabs(s));
  return p;
}

}  // namespace platform
