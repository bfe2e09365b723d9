#pragma once
#include <cstddef>
#include <functional>
#include <mutex>
#include <vector>

namespace platform {

// One sound of the library: mono PCM samples in [-1, 1] at their own sample rate. Immutable once
// made; shared by every channel that plays it. A sound may come with its length alone and the
// maker of its samples: they are made the first time they are read (from any thread; a second
// reader waits for the first), so a device that only keeps time never pays for them.
class SoundData {
 public:
  using SampleMaker = std::function<std::vector<float>()>;

  SoundData(int sampleRate, std::vector<float> samples);
  // A sound of `frames` samples, made by `make` when they are first read (a made buffer of
  // another length is cut or padded with silence to `frames`; no maker makes silence).
  SoundData(int sampleRate, size_t frames, SampleMaker make);

  int sampleRate() const { return sampleRate_; }
  const std::vector<float>& samples() const;
  size_t frames() const { return frames_; }
  // The whole sound's length in milliseconds.
  double lengthMs() const;
  // The largest absolute sample value.
  float peak() const;

 private:
  int sampleRate_;
  size_t frames_;
  mutable SampleMaker make_;
  mutable std::once_flag made_;
  mutable std::vector<float> samples_;
};

}  // namespace platform
