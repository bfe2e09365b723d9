#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/sound/SoundData.h"

namespace platform {

// A small additive synthesiser for the game's sounds: a mono buffer at 24 kHz and a few
// instruments that each add one note (plucked kalimba, marimba, bells, a music box, a soft chime,
// a warm pad, a round bass, a sliding voice and filtered noise). Partials at or above 3.9 kHz are
// left out, so nothing is harsh. Sines are run by the two-term recurrence, so whole music loops
// render in a few milliseconds. Everything is deterministic: the noise comes from a seeded
// generator.
class SoundSynth {
 public:
  static constexpr int kRate = 24000;
  static constexpr double kTopHz = 3900;

  // A buffer of `seconds`. A looping buffer is one period of a loop: what is written past its end
  // wraps round to its beginning, so the loop has no seam.
  SoundSynth(double seconds, bool loop = false, uint32_t seed = 1);

  // While one stands, the synths made on this thread only measure: they hold no buffer, their
  // notes add nothing, and `finish` hands out a sound of the length the full one would have,
  // without its samples. This is how a sound's length is known before it is synthesised.
  class LengthOnly {
   public:
    LengthOnly();
    ~LengthOnly();
    LengthOnly(const LengthOnly&) = delete;
    LengthOnly& operator=(const LengthOnly&) = delete;

   private:
    bool was_;
  };

  double seconds() const { return static_cast<double>(length_) / kRate; }
  // The frequency of a MIDI note number (69 = A 440 Hz).
  static double midi(double note);

  void kalimba(double t, double hz, double amp);
  void marimba(double t, double hz, double amp);
  void bell(double t, double hz, double amp, double decay = 1.2);
  void musicBox(double t, double hz, double amp);
  void chime(double t, double hz, double amp, double decay = 1.6);
  // A sustained note from `t` for `dur` seconds, with a slow swell and release.
  void pad(double t, double dur, double hz, double amp, double bright = 0.5);
  void bass(double t, double dur, double hz, double amp);
  // A voice sliding from `hz0` to `hz1` over `dur`, with an optional vibrato; `body` adds the
  // second and third harmonics for a rounder tone.
  void glide(double t, double dur, double hz0, double hz1, double amp, double body = 0, double vibratoHz = 0,
             double vibratoDepth = 0);
  // Band-limited noise from `lowHz` to `highHz`: attack in seconds, then an exponential decay
  // with time constant `decay`, cut at `dur`.
  void noise(double t, double dur, double amp, double lowHz, double highHz, double attack, double decay);

  // One partial: a sine with a linear attack and an exponential decay (time constant `decay`),
  // at most `len` seconds long (ended with a short release).
  void partial(double t, double hz, double amp, double attack, double decay, double len);

  // Partials of one note, rendered together in one pass (their recurrences run side by side).
  struct Partial {
    double hz;
    double amp;
    double decay;  // time constant in seconds; 0 for none (a held tone)
  };
  // Adds the partials from `t`: a linear attack, then each its own decay, for at most `len`
  // seconds; `shape`, when given, is an envelope with one value per sample that multiplies all.
  void partials(double t, double attack, double len, const Partial* list, int count, const float* shape = nullptr);

  // Masters the buffer to the given peak and hands it out. For a loop, `leadInMs` of the end of
  // the period is put before it, so that a play that starts at that offset and repeats from it
  // runs over the seam without a break. A one-shot gets a short fade at its very end.
  std::shared_ptr<const SoundData> finish(double peak, double leadInMs = 0);

 private:
  float nextNoise();
  // How many samples of the period's end a loop puts before its beginning.
  size_t leadInFrames(double leadInMs) const;

  size_t length_;
  bool lengthOnly_;
  std::vector<float> buf_;
  bool loop_;
  uint32_t rng_;
};

}  // namespace platform
