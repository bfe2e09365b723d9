/*
 * Mixes voices block by block into stereo, with the same signal left and right. add() appends a
 * voice, while setGain() and remove() only set a target that mix() moves towards, one small step
 * per output frame. A voice is erased once it is marked leaving and its gain is zero; one that
 * reaches its end by itself is also queued for takeFinished(). The sum then passes the mute ramp
 * and the limiter, whose states carry over between blocks.
 */
#include "platform/sound/SoundMixer.h"

#include <algorithm>
#include <cmath>

#include "platform/sound/SoundChannel.h"

namespace platform {

namespace {
// The limiter holds the sum under this level; peaks above it are pulled down at once and let go
// of slowly, so that several loud effects over the music never clip.
constexpr float kThreshold = 0.89f;
constexpr double kRampSeconds = 0.003;
constexpr double kReleaseSeconds = 0.12;
}  // namespace

// At 48000 Hz a full ramp from 0 to 1 takes 0.003 * 48000 = 144 frames, so the step is about
// 0.0069.
SoundMixer::SoundMixer(int outputRate)
    : outputRate_(outputRate > 0 ? outputRate : 48000),
      rampStep_(static_cast<float>(1.0 / (kRampSeconds * outputRate_))),
      release_(static_cast<float>(std::exp(-1.0 / (kReleaseSeconds * outputRate_)))) {
  voices_.reserve(32);
  finished_.reserve(32);
}

void SoundMixer::add(uint64_t id, std::shared_ptr<const SoundData> sound, double startMs, double gain) {
  if (!sound) return;
  const double rate = sound->sampleRate();
  // Milliseconds become source frames: 500 ms of a 22050 Hz sound is frame 11025.
  const double pos = std::max(0.0, startMs) * rate / 1000.0;
  const auto g = static_cast<float>(SoundChannel::clampGain(gain));
  // A sound that starts at its beginning starts at full gain; one picked up in the middle
  // (a resume) is ramped in.
  voices_.push_back(Voice{id, std::move(sound), pos, rate / outputRate_, pos > 0 ? 0.0f : g, g, false});
}

void SoundMixer::setGain(uint64_t id, double gain) {
  for (auto& v : voices_) {
    // A leaving voice keeps its target of 0, so a late volume change cannot bring it back.
    if (v.id == id && !v.leaving) v.target = static_cast<float>(SoundChannel::clampGain(gain));
  }
}

void SoundMixer::remove(uint64_t id) {
  for (auto& v : voices_) {
    if (v.id == id) {
      v.leaving = true;
      v.target = 0;
    }
  }
}

void SoundMixer::removeAll() {
  for (auto& v : voices_) {
    v.leaving = true;
    v.target = 0;
  }
}

double SoundMixer::positionMs(uint64_t id) const {
  for (const auto& v : voices_) {
    if (v.id == id) return v.pos * 1000.0 / v.sound->sampleRate();
  }
  return -1;
}

std::vector<uint64_t> SoundMixer::takeFinished() {
  std::vector<uint64_t> out;
  out.swap(finished_);
  finished_.reserve(32);
  return out;
}

void SoundMixer::mix(float* out, size_t frames) {
  if (scratch_.size() < frames) scratch_.resize(frames);
  float* acc = scratch_.data();
  std::fill(acc, acc + frames, 0.0f);

  for (auto& v : voices_) {
    const float* data = v.sound->samples().data();
    const size_t n = v.sound->frames();
    double pos = v.pos;
    float g = v.gain;
    const float target = v.target;
    size_t i = 0;
    for (; i < frames; ++i) {
      const auto i0 = static_cast<size_t>(pos);
      if (i0 >= n) break;
      // Linear interpolation: at position 10.25 the result is three quarters of sample 10 and one
      // quarter of sample 11. After the last sample it leans towards silence.
      const float frac = static_cast<float>(pos - static_cast<double>(i0));
      const float a = data[i0];
      const float b = i0 + 1 < n ? data[i0 + 1] : 0.0f;
      if (g != target) {
        const float d = target - g;
        g = std::fabs(d) <= rampStep_ ? target : g + (d > 0 ? rampStep_ : -rampStep_);
      }
      acc[i] += (a + (b - a) * frac) * g;
      pos += v.step;
      if (v.leaving && g == 0.0f) break;
    }
    v.pos = pos;
    v.gain = g;
    if (static_cast<size_t>(pos) >= n && !v.leaving) {
      finished_.push_back(v.id);
      v.leaving = true;
      v.gain = 0;
    } else if (v.leaving && g == 0.0f) {
      v.gain = 0;
      v.target = 0;
    }
  }
  // Both conditions count: a voice merely turned down to 0 stays, and its position runs on.
  std::erase_if(voices_, [](const Voice& v) { return v.leaving && v.gain == 0.0f; });

  // Mute is ramped on the sum, so voices keep their gains and go on advancing while silent.
  const float masterTarget = muted_ ? 0.0f : 1.0f;
  float m = master_;
  float env = envelope_;
  for (size_t i = 0; i < frames; ++i) {
    if (m != masterTarget) {
      const float d = masterTarget - m;
      m = std::fabs(d) <= rampStep_ ? masterTarget : m + (d > 0 ? rampStep_ : -rampStep_);
    }
    float s = acc[i] * m;
    const float a = std::fabs(s);
    // The envelope jumps up to a peak and decays from it. A lone peak of 1.78 gives a factor of
    // 0.89 / 1.78 = 0.5 and comes out at 0.89.
    env = a > env ? a : env * release_;
    if (env > kThreshold) s *= kThreshold / env;
    out[2 * i] = s;
    out[2 * i + 1] = s;
  }
  master_ = m;
  // A tiny remainder is set to zero, so that the decay does not linger in ever smaller numbers
  // during silence.
  envelope_ = env < 1e-9f ? 0.0f : env;
}

}  // namespace platform
