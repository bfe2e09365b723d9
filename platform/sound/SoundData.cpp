/*
 * Keeps a sound's samples behind a once-flag, while its length comes from the frame count alone
 * and so never sets off their making.
 */
#include "platform/sound/SoundData.h"

#include <cmath>

namespace platform {

// The count is taken before the vector is moved from, because frames_ is declared ahead of
// samples_.
SoundData::SoundData(int sampleRate, std::vector<float> samples)
    : sampleRate_(sampleRate > 0 ? sampleRate : 1), frames_(samples.size()), samples_(std::move(samples)) {
  // Spends the flag, so samples() skips its making block for this sound.
  std::call_once(made_, [] {});
}

SoundData::SoundData(int sampleRate, size_t frames, SampleMaker make)
    : sampleRate_(sampleRate > 0 ? sampleRate : 1), frames_(frames), make_(std::move(make)) {}

const std::vector<float>& SoundData::samples() const {
  std::call_once(made_, [this] {
    if (make_) samples_ = make_();
    make_ = nullptr;
    samples_.resize(frames_, 0.0f);
  });
  return samples_;
}

double SoundData::lengthMs() const { return static_cast<double>(frames_) * 1000.0 / sampleRate_; }

float SoundData::peak() const {
  float p = 0;
  for (float s : samples()) p = std::fmax(p, std::fabs(s));
  return p;
}

}  // namespace platform
