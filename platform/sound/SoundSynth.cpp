/*
 * Builds a sound by adding notes and noise into one mono buffer and then scaling it to a wanted
 * peak. The struck instruments, pad() and bass() are tables of sine partials rendered by
 * partials(), while glide() and noise() run their own sample loops. In a loop, whatever runs past
 * the end continues at the beginning, so tails carry over the seam. Under a LengthOnly guard
 * nothing is rendered and finish() gives the length alone. finish() has to come last, since it
 * empties the buffer.
 */
#include "platform/sound/SoundSynth.h"

#include <array>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform {

namespace {
// One flag per thread, so asking for a length on one thread does not silence a synthesis running
// on another.
thread_local bool t_lengthOnly = false;
}  // namespace

// The earlier value is kept and put back, so guards can be nested.
SoundSynth::LengthOnly::LengthOnly() : was_(t_lengthOnly) { t_lengthOnly = true; }
SoundSynth::LengthOnly::~LengthOnly() { t_lengthOnly = was_; }

// At least one frame is kept even for zero or negative seconds, so wrapping by the length never
// divides by zero. A zero seed becomes 1 because xorshift would stay at zero for ever.
SoundSynth::SoundSynth(double seconds, bool loop, uint32_t seed)
    : length_(static_cast<size_t>(std::max(1.0, std::round(std::max(0.0, seconds) * kRate)))),
      lengthOnly_(t_lengthOnly),
      buf_(lengthOnly_ ? 0 : length_),
      loop_(loop),
      rng_(seed ? seed : 1) {}

// Equal temperament around note 69 at 440 Hz: 12 notes up doubles it, so 81 gives 880 and 57 gives
// 220.
double SoundSynth::midi(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }

float SoundSynth::nextNoise() {
  // xorshift32: the same noise on every run.
  rng_ ^= rng_ << 13;
  rng_ ^= rng_ >> 17;
  rng_ ^= rng_ << 5;
  return static_cast<float>(rng_ * (2.0 / 4294967296.0) - 1.0);
}

namespace {
// One period of a sine, 2^14 points: looked up by the top bits of a 32-bit phase.
constexpr int kTableBits = 14;
// Plain static storage: nothing destroys it at exit, so a sound still being made on a worker
// while the program ends never reads a freed table.
using SineTable = std::array<float, size_t{1} << kTableBits>;
const SineTable& sineTable() {
  static const SineTable table = [] {
    SineTable t{};
    for (size_t i = 0; i < t.size(); ++i) t[i] = static_cast<float>(std::sin(2 * std::numbers::pi * i / t.size()));
    return t;
  }();
  return table;
}
// A full turn is 2^32, so the phase wraps by plain unsigned overflow. A frequency of a quarter of
// kRate gives a step of 2^30, four samples per period.
inline uint32_t phaseStep(double hz) { return static_cast<uint32_t>(std::llround(hz / SoundSynth::kRate * 4294967296.0)); }
}  // namespace

void SoundSynth::partial(double t, double hz, double amp, double attack, double decay, double len) {
  const Partial p{hz, amp, decay};
  partials(t, attack, len, &p, 1);
}

// `shape`, when given, is an extra envelope indexed from the start of the note and must cover the
// longest partial.
void SoundSynth::partials(double t, double attack, double len, const Partial* list, int count, const float* shape) {
  if (lengthOnly_) return;
  const float* table = sineTable().data();
  const long n = static_cast<long>(buf_.size());
  const long atk = std::max(1L, std::lround(attack * kRate));
  long first = std::lround(t * kRate);
  if (loop_) {
    // A loop note that starts before 0 is moved to the end of the loop. Without a loop, its
    // samples before 0 are skipped.
    first %= n;
    if (first < 0) first += n;
  }
  for (int q = 0; q < count; ++q) {
    const Partial& p = list[q];
    // Partials at or above kTopHz are left out, so high notes simply lose their upper overtones.
    if (p.hz <= 0 || p.hz >= kTopHz || p.amp == 0) continue;
    // A decaying partial is dropped once it has fallen under 0.2 % of its level.
    const double life = p.decay > 0 ? std::min(len, p.decay * 6.2) : len;
    const long total = std::lround(life * kRate);
    if (total <= 0) continue;
    // The last 20 ms fade to zero, or the whole partial when it is shorter, so a cut-off tail does
    // not click.
    const long rel = std::max(1L, std::min(total, std::lround(0.02 * kRate)));
    const uint32_t inc = phaseStep(p.hz);
    // Each partial of a note starts at its own phase, so that they do not all peak together.
    uint32_t phase = static_cast<uint32_t>(q) * 0x2E8BA2E8u;
    const double d32 = p.decay > 0 ? std::exp(-32.0 / (p.decay * kRate)) : 1.0;
    double env = p.amp;
    float* out = buf_.data();
    long j = first;
    long i = 0;
    while (i < total) {
      if (j >= n) {
        if (!loop_) break;
        // One subtraction is enough: blocks stop at the buffer's edge, so j is exactly n here and
        // becomes 0.
        j -= n;
      }
      // Blocks of 32 samples; the decay is followed as straight lines between block edges.
      const long m = std::min<long>({32, total - i, n - j});
      const double e0 = env;
      // A short block decays by its share: 8 samples take the fourth root of the 32-sample factor.
      env *= m == 32 ? d32 : std::pow(d32, m / 32.0);
      const float de = static_cast<float>((env - e0) / m);
      const float ef = static_cast<float>(e0);
      float* o = out + j;
      // The plain path is taken when the whole block lies after the attack, before the release and
      // inside the buffer, so its inner loops need no tests.
      if (i >= atk && total - i - m >= rel && j >= 0) {
        // The body of the note: nothing but the sine, its decay and the note's envelope.
        if (shape) {
          const float* sh = shape + i;
          for (long k = 0; k < m; ++k) {
            o[k] += table[(phase + static_cast<uint32_t>(k) * inc) >> (32 - kTableBits)] * (ef + de * static_cast<float>(k)) * sh[k];
          }
        } else {
          for (long k = 0; k < m; ++k) {
            o[k] += table[(phase + static_cast<uint32_t>(k) * inc) >> (32 - kTableBits)] * (ef + de * static_cast<float>(k));
          }
        }
      } else {
        for (long k = 0; k < m; ++k) {
          const long at = i + k;
          float e = ef + de * static_cast<float>(k);
          if (at < atk) e *= static_cast<float>(at) / atk;
          if (total - at < rel) e *= static_cast<float>(total - at) / rel;
          if (shape) e *= shape[at];
          if (j + k >= 0) o[k] += table[(phase + static_cast<uint32_t>(k) * inc) >> (32 - kTableBits)] * e;
        }
      }
      // The phase moves on by the whole block, as the inner loops work out each sample's phase
      // from the block's start.
      phase += static_cast<uint32_t>(m) * inc;
      i += m;
      j += m;
    }
  }
}

void SoundSynth::kalimba(double t, double hz, double amp) {
  // Each entry is frequency, level and decay. The longest partial ends by itself after 0.45 * 6.2
  // = 2.79 s, just inside the 3 s limit.
  const Partial p[] = {{hz, amp, 0.45}, {hz * 2.0, amp * 0.08, 0.12}, {hz * 5.4, amp * 0.12, 0.05}};
  partials(t, 0.002, 3.0, p, 3);
}

void SoundSynth::marimba(double t, double hz, double amp) {
  const Partial p[] = {{hz, amp, 0.32}, {hz * 4.0, amp * 0.22, 0.05}, {hz * 9.9, amp * 0.05, 0.02}};
  partials(t, 0.002, 2.0, p, 3);
}

void SoundSynth::bell(double t, double hz, double amp, double decay) {
  static constexpr double ratio[] = {1.0, 2.0, 2.76, 4.07, 5.4};
  static constexpr double level[] = {1.0, 0.35, 0.42, 0.15, 0.12};
  Partial p[5];
  // Higher partials die sooner: with a decay of 1 s, the one at twice the pitch gets 1 / 2^0.7,
  // about 0.62 s.
  for (int k = 0; k < 5; ++k) p[k] = {hz * ratio[k], amp * level[k], decay / std::pow(ratio[k], 0.7)};
  partials(t, 0.002, decay * 6, p, 5);
}

void SoundSynth::musicBox(double t, double hz, double amp) {
  // Here the 4 s limit does cut the lowest partial, which would otherwise run for 0.9 * 6.2 = 5.58
  // s.
  const Partial p[] = {{hz, amp, 0.9}, {hz * 3.0, amp * 0.18, 0.2}, {hz * 5.9, amp * 0.06, 0.06}};
  partials(t, 0.002, 4.0, p, 3);
}

void SoundSynth::chime(double t, double hz, double amp, double decay) {
  const Partial p[] = {{hz, amp, decay}, {hz * 2.0, amp * 0.25, decay * 0.5}, {hz * 3.0, amp * 0.08, decay * 0.3}};
  partials(t, 0.006, decay * 6, p, 3);
}

void SoundSynth::pad(double t, double dur, double hz, double amp, double bright) {
  if (lengthOnly_) return;
  // Two slightly detuned voices of a soft harmonic series, under one swell-and-release envelope.
  const double attack = std::min(0.35, dur * 0.4);
  // The release comes after `dur`, so a pad overlaps whatever follows it by 0.7 s.
  const double release = 0.7;
  const long count = std::lround((dur + release) * kRate);
  const long atk = std::max(1L, std::lround(attack * kRate));
  const long hold = std::lround(dur * kRate);
  const long rel = std::max(1L, count - hold);
  std::vector<float> env(static_cast<size_t>(count));
  for (long i = 0; i < count; ++i) {
    // The swell takes at most 40 % of `dur`, so it is over before the release begins: 0.2 s for a
    // pad of 0.5 s, 0.35 s for one of 2 s.
    double e = i < atk ? static_cast<double>(i) / atk : 1.0;
    if (i >= hold) e *= 1.0 - static_cast<double>(i - hold) / rel;
    env[static_cast<size_t>(i)] = static_cast<float>(e * e * (3 - 2 * e));  // eased
  }
  // The lower two harmonics in detuned pairs for the chorus; the upper two single.
  static constexpr double level[] = {1.0, 0.5, 0.26, 0.13};
  Partial p[6];
  int k = 0;
  for (int h = 1; h <= 4; ++h) {
    // `bright` lifts the upper harmonics only; at 0.6 they stand at their full table level.
    const double a = amp * level[h - 1] * (h == 1 ? 1.0 : 0.4 + bright);
    if (h <= 2) {
      // Each half of the pair has half the level. At 440 Hz they lie at 438.9 and 441.1 and beat
      // about 2.2 times a second.
      p[k++] = {hz * h * 0.9975, a * 0.5, 0};
      p[k++] = {hz * h * 1.0025, a * 0.5, 0};
    } else {
      p[k++] = {hz * h * 1.001, a, 0};
    }
  }
  // The length is the same sum that sized `env`, and a decay of 0 keeps each partial at full
  // length, so the shape covers every sample read.
  partials(t, 0.001, dur + release, p, k, env.data());
}

void SoundSynth::bass(double t, double dur, double hz, double amp) {
  // `dur` is the upper limit and includes the closing fade, so a bass note does not run into the
  // next one.
  const Partial p[] = {{hz, amp, 0.8}, {hz * 2, amp * 0.35, 0.4}, {hz * 3, amp * 0.1, 0.2}};
  partials(t, 0.006, dur, p, 3);
}

void SoundSynth::glide(double t, double dur, double hz0, double hz1, double amp, double body, double vibratoHz,
                       double vibratoDepth) {
  if (lengthOnly_) return;
  const float* table = sineTable().data();
  constexpr int shift = 32 - kTableBits;
  const long n = static_cast<long>(buf_.size());
  const long count = std::lround(dur * kRate);
  if (count <= 0 || hz0 <= 0 || hz1 <= 0) return;
  const long start = std::lround(t * kRate);
  const long atk = std::max(1L, std::lround(0.006 * kRate));
  const long rel = std::max(1L, std::min(count, std::lround(0.03 * kRate)));
  // The pitch moves by a constant factor per sample, so equal times cover equal intervals: from
  // 200 to 800 Hz it passes 400 halfway.
  const double ratio = std::pow(hz1 / hz0, 1.0 / count);
  // Over the whole glide the level falls to e^-2.5, about 8 % of `amp`.
  const double fall = std::exp(-2.5 / count);
  const uint32_t vibInc = phaseStep(vibratoHz);
  double f = hz0, env = amp;
  uint32_t phase = 0, vib = 0;
  for (long i = 0; i < count; ++i) {
    long j = start + i;
    if (j >= n) {
      if (!loop_) break;
      j %= n;
    }
    double fi = f;
    // The depth is a fraction of the current pitch: 0.01 swings it by 1 % either way.
    if (vibratoHz > 0) fi *= 1 + vibratoDepth * table[vib >> shift];
    const uint32_t inc = phaseStep(fi);
    double e = env;
    if (i < atk) e *= static_cast<double>(i) / atk;
    if (count - i < rel) e *= static_cast<double>(count - i) / rel;
    double s = table[phase >> shift];
    if (body > 0) {
      // The overtones use multiples of the same phase, so they stay locked to the fundamental
      // through glide and vibrato. Each is dropped while it would reach kTopHz.
      if (fi * 2 < kTopHz) s += body * 0.5 * table[(phase * 2) >> shift];
      if (fi * 3 < kTopHz) s += body * 0.25 * table[(phase * 3) >> shift];
    }
    if (j >= 0) buf_[static_cast<size_t>(j)] += static_cast<float>(s * e);
    phase += inc;
    vib += vibInc;
    f *= ratio;
    env *= fall;
  }
}

// Successive calls draw from one random sequence, so adding or reordering noise() calls changes
// the samples of the later ones.
void SoundSynth::noise(double t, double dur, double amp, double lowHz, double highHz, double attack, double decay) {
  if (lengthOnly_) return;
  const long n = static_cast<long>(buf_.size());
  const long count = std::lround(dur * kRate);
  const long start = std::lround(t * kRate);
  const long atk = std::max(1L, std::lround(attack * kRate));
  const long rel = std::min(count, std::lround(0.02 * kRate));
  const double hp = std::exp(-2 * std::numbers::pi * lowHz / kRate);
  const double lp = std::exp(-2 * std::numbers::pi * std::min(highHz, kTopHz) / kRate);
  double low = 0, l1 = 0, l2 = 0, l3 = 0;
  double env = amp;
  // The floor of 1 ms keeps a decay of 0 from dividing by zero.
  const double d = std::exp(-1.0 / (std::max(decay, 0.001) * kRate));
  for (long i = 0; i < count; ++i) {
    long j = start + i;
    if (j >= n) {
      if (!loop_) break;
      j %= n;
    }
    const double x = nextNoise();
    low = hp * low + (1 - hp) * x;  // what is below lowHz, taken away
    const double band = x - low;
    l1 = lp * l1 + (1 - lp) * band;  // three poles above highHz
    l2 = lp * l2 + (1 - lp) * l1;
    l3 = lp * l3 + (1 - lp) * l2;
    double e = i < atk ? env * static_cast<double>(i) / atk : env;
    if (count - i < rel) e *= static_cast<double>(count - i) / rel;
    // The decay waits for the attack to end, so the noise reaches its full level first.
    if (i >= atk) env *= d;
    if (j >= 0) buf_[static_cast<size_t>(j)] += static_cast<float>(l3 * e * 3.0);
  }
}

// Only a loop has a lead-in, and it is never longer than the loop itself.
size_t SoundSynth::leadInFrames(double leadInMs) const {
  if (!loop_ || leadInMs <= 0) return 0;
  return std::min(length_, static_cast<size_t>(std::lround(leadInMs * kRate / 1000.0)));
}

std::shared_ptr<const SoundData> SoundSynth::finish(double peak, double leadInMs) {
  // This frame count has to match what the full path below produces, because SoundData cuts or
  // pads made samples to the announced length.
  if (lengthOnly_) return std::make_shared<SoundData>(kRate, leadInFrames(leadInMs) + length_, nullptr);
  float top = 0;
  for (float s : buf_) top = std::max(top, std::fabs(s));
  // A silent buffer has no peak to scale by and stays silent.
  const float scale = top > 0 ? static_cast<float>(peak / top) : 0.0f;
  std::vector<float> out;
  if (const size_t lead = leadInFrames(leadInMs); lead > 0) {
    out.reserve(lead + buf_.size());
    // The lead-in is a copy of the loop's own end. With 1000 frames and a lead-in of 100, the
    // result is frames 900 to 999, then 0 to 999, so the step into the loop is the same as at its
    // seam.
    out.insert(out.end(), buf_.end() - static_cast<long>(lead), buf_.end());
    out.insert(out.end(), buf_.begin(), buf_.end());
  } else {
    out = std::move(buf_);
  }
  for (float& s : out) s *= scale;
  if (!loop_) {
    const size_t fade = std::min(out.size(), static_cast<size_t>(0.015 * kRate));
    // Runs backwards from the last sample, which is multiplied by 0, so a one-shot sound ends in
    // silence.
    for (size_t i = 0; i < fade; ++i) out[out.size() - 1 - i] *= static_cast<float>(i) / fade;
  }
  buf_.clear();
  return std::make_shared<SoundData>(kRate, std::move(out));
}

}  // namespace platform
