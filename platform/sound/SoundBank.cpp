#include "platform/sound/SoundBank.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "platform/sound/SoundSynth.h"

namespace platform {

namespace {

using Sound = std::shared_ptr<const SoundData>;

double hz(double note) { return SoundSynth::midi(note); }

// A note of a tune: where it starts (in beats), its pitch (MIDI number) and how long it is held.
struct Note {
  double beat;
  double pitch;
  double len;
};

// A bar's harmony: the bass note and three pad notes.
struct Chord {
  double bass;
  double pad[3];
};

// ---------------------------------------------------------------- effects

// A merge: a rising run of bells into a bright third, after a short silence that the game skips
// with its start offset.
Sound rankUp(double peak) {
  SoundSynth s(1.25);
  const double t0 = 0.2;
  s.bell(t0, hz(79), 0.5, 0.5);
  s.bell(t0 + 0.06, hz(84), 0.6, 0.6);
  s.bell(t0 + 0.12, hz(88), 0.7, 0.8);
  s.chime(t0 + 0.12, hz(76), 0.25, 0.5);
  return s.finish(peak);
}

// A piece set down on its tile: a soft low wooden tick.
Sound rankDown(double peak) {
  SoundSynth s(0.22);
  s.marimba(0, hz(57), 0.8);
  s.partial(0, hz(45), 0.3, 0.002, 0.03, 0.1);
  s.noise(0, 0.02, 0.08, 400, 1500, 0.001, 0.006);
  return s.finish(peak);
}

// The sprayer's mist: a soft airy hiss that swells and fades.
Sound mist(double peak) {
  SoundSynth s(0.6, false, 7);
  s.noise(0, 0.58, 0.9, 1400, 3600, 0.05, 0.16);
  s.noise(0.02, 0.3, 0.35, 600, 1800, 0.02, 0.08);
  return s.finish(peak);
}

// The last charge spent: a short puff and a falling "empty" pair on the marimba.
Sound mistEmpty(double peak) {
  SoundSynth s(0.85, false, 11);
  s.noise(0, 0.3, 0.6, 1400, 3500, 0.02, 0.08);
  s.marimba(0.18, hz(67), 0.55);
  s.marimba(0.38, hz(60), 0.6);
  return s.finish(peak);
}

// The book's rank-up: a happy fanfare of plucks and bells on a major chord, with sparkle.
Sound fanfare(double peak) {
  SoundSynth s(2.2);
  const double b = 0.11;
  for (double p : {72.0, 76.0, 79.0}) s.kalimba((p - 72) / 3.5 * b, hz(p), 0.5);
  s.bell(3.6 * b, hz(84), 0.55, 0.9);
  s.kalimba(3.6 * b, hz(84), 0.4);
  s.pad(3.6 * b, 0.9, hz(60), 0.1, 0.6);
  s.pad(3.6 * b, 0.9, hz(64), 0.08, 0.6);
  s.pad(3.6 * b, 0.9, hz(67), 0.08, 0.6);
  double t = 6 * b;
  for (double p : {88.0, 91.0, 96.0, 91.0, 96.0}) {
    s.bell(t, hz(p), 0.15, 0.4);
    t += 0.07;
  }
  return s.finish(peak);
}

// The refill show: an upward harp-like run that settles on a chime.
Sound refillShow(double peak) {
  SoundSynth s(1.5);
  const double scale[] = {67, 69, 72, 74, 76, 79, 81, 84};
  for (int i = 0; i < 8; ++i) s.kalimba(i * 0.06, hz(scale[i]), 0.3 + i * 0.03);
  s.chime(0.5, hz(84), 0.4, 0.7);
  s.chime(0.5, hz(79), 0.25, 0.6);
  return s.finish(peak);
}

// A water drop: a quick rising "plip".
Sound drop(double peak) {
  SoundSynth s(0.18);
  s.glide(0, 0.12, 700, 1500, 1.0);
  s.glide(0.06, 0.1, 1100, 1700, 0.25);
  return s.finish(peak);
}

// The refill button: two plucks, a fourth apart, rising.
Sound refillButton(double peak) {
  SoundSynth s(0.6);
  s.kalimba(0, hz(74), 0.8);
  s.kalimba(0.08, hz(79), 0.9);
  return s.finish(peak);
}

// The idle bonus: a cascade of small bells, like coins settling.
Sound idleBonus(double peak) {
  SoundSynth s(1.4);
  const double run[] = {84, 79, 88, 84, 91, 88, 96};
  for (int i = 0; i < 7; ++i) s.bell(i * 0.07, hz(run[i]), 0.35, 0.35);
  s.chime(0.5, hz(72), 0.3, 0.5);
  return s.finish(peak);
}

// The moss cleared: an airy swell under a glittering chime.
Sound purify(double peak) {
  SoundSynth s(1.5, false, 23);
  s.noise(0, 0.9, 0.35, 900, 2800, 0.35, 0.2);
  for (int i = 0; i < 6; ++i) s.bell(0.3 + i * 0.08, hz(84 + (i % 3) * 4 - (i / 3) * 5), 0.22, 0.4);
  s.chime(0.45, hz(79), 0.3, 0.6);
  return s.finish(peak);
}

// Something handed back: three quick marimba notes, up and down.
Sound collect(double peak) {
  SoundSynth s(0.6);
  s.marimba(0, hz(72), 0.6);
  s.marimba(0.07, hz(79), 0.6);
  s.marimba(0.14, hz(84), 0.7);
  return s.finish(peak);
}

// The second ending's dreamy "howa howa": a soft swell with a wavering bell over it.
Sound fluffy(double peak) {
  SoundSynth s(2.2);
  s.pad(0, 1.2, hz(72), 0.3, 0.2);
  s.pad(0, 1.2, hz(76), 0.2, 0.2);
  s.glide(0.2, 1.6, hz(84), hz(86), 0.25, 0.2, 5.5, 0.01);
  s.chime(0.6, hz(91), 0.12, 0.8);
  return s.finish(peak);
}

// A heart appearing: a gentle double bell, like a heartbeat.
Sound heart(double peak) {
  SoundSynth s(0.8);
  s.chime(0, hz(81), 0.6, 0.35);
  s.chime(0.16, hz(84), 0.7, 0.45);
  return s.finish(peak);
}

// The basket: two hollow wooden knocks.
Sound basket(double peak) {
  SoundSynth s(0.4);
  s.marimba(0, hz(62), 0.7);
  s.marimba(0.09, hz(67), 0.6);
  return s.finish(peak);
}

// An order fulfilled: a short happy jingle.
Sound orderDone(double peak) {
  SoundSynth s(1.3);
  const double tune[] = {76, 79, 84, 88};
  for (int i = 0; i < 4; ++i) s.bell(i * 0.09, hz(tune[i]), 0.4, i == 3 ? 0.8 : 0.4);
  s.kalimba(0.27, hz(72), 0.35);
  return s.finish(peak);
}

// A speech bubble: a small round pop.
Sound bubble(double peak) {
  SoundSynth s(0.2);
  s.glide(0, 0.1, 500, 900, 1.0, 0.3);
  s.kalimba(0.02, hz(84), 0.3);
  return s.finish(peak);
}

// Disappointment: a falling, sighing two-note "wah-wah".
Sound letDown(double peak) {
  SoundSynth s(1.1);
  s.glide(0, 0.4, hz(67), hz(65), 0.8, 0.6, 5, 0.008);
  s.glide(0.42, 0.65, hz(64), hz(58), 0.8, 0.6, 4, 0.012);
  return s.finish(peak);
}

// Crying: a wavering voice that falls.
Sound cry(double peak) {
  SoundSynth s(1.1);
  s.glide(0, 0.5, hz(76), hz(72), 0.8, 0.4, 7, 0.02);
  s.glide(0.5, 0.55, hz(74), hz(67), 0.7, 0.4, 7, 0.025);
  return s.finish(peak);
}

// A sprayer ticket: a bright "ding-ding".
Sound ticket(double peak) {
  SoundSynth s(0.9);
  s.bell(0, hz(88), 0.5, 0.35);
  s.bell(0.11, hz(93), 0.6, 0.5);
  return s.finish(peak);
}

// A character: a cute little hop.
Sound hop(double peak) {
  SoundSynth s(0.3);
  s.glide(0, 0.16, 420, 880, 1.0, 0.4);
  s.kalimba(0.1, hz(86), 0.2);
  return s.finish(peak);
}

// Sparkle: a quick twinkle of high bells.
Sound sparkle(double peak) {
  SoundSynth s(1.0);
  const double run[] = {91, 96, 93, 98, 95};
  for (int i = 0; i < 5; ++i) s.chime(i * 0.06, hz(run[i]), 0.3, 0.25);
  return s.finish(peak);
}

// The new-kind show's drum-roll: a seamless shimmering trill that repeats until stopped.
Sound newKindRoll(double peak) {
  SoundSynth s(1.6, true, 31);
  for (int i = 0; i < 16; ++i) {
    const double t = i * 0.1;
    s.marimba(t, hz(i % 2 ? 79 : 76), 0.3);
    s.noise(t, 0.05, 0.05, 1500, 3500, 0.002, 0.015);
  }
  s.pad(0, 1.6, hz(64), 0.06, 0.3);
  return s.finish(peak);
}

// A new kind about to appear: a rising sweep with a tremble, climbing into a high chime.
Sound anticipation(double peak) {
  SoundSynth s(1.4);
  s.glide(0, 1.0, hz(60), hz(84), 0.6, 0.5, 9, 0.01);
  for (int i = 0; i < 8; ++i) s.kalimba(i * 0.12, hz(72 + i * 2), 0.15 + i * 0.02);
  s.chime(1.0, hz(88), 0.4, 0.4);
  return s.finish(peak);
}

// A title appearing: a bright plucked "ta-da" chord.
Sound taDa(double peak) {
  SoundSynth s(1.2);
  s.kalimba(0, hz(72), 0.4);
  s.kalimba(0.1, hz(76), 0.4);
  s.kalimba(0.1, hz(79), 0.4);
  s.bell(0.1, hz(84), 0.45, 0.7);
  return s.finish(peak);
}

// The snail munching: two soft muffled bites.
Sound munch(double peak) {
  SoundSynth s(0.45, false, 41);
  s.noise(0, 0.1, 0.8, 150, 900, 0.005, 0.04);
  s.partial(0, 140, 0.4, 0.003, 0.04, 0.1);
  s.noise(0.18, 0.1, 0.7, 150, 900, 0.005, 0.04);
  s.partial(0.18, 120, 0.35, 0.003, 0.04, 0.1);
  return s.finish(peak);
}

// The title's letters: a sparkling chord stab.
Sound titleLetters(double peak) {
  SoundSynth s(1.4);
  for (double p : {72.0, 76.0, 79.0, 84.0}) s.bell(0, hz(p), 0.3, 0.8);
  for (int i = 0; i < 4; ++i) s.chime(0.08 + i * 0.07, hz(88 + i * 3), 0.15, 0.3);
  return s.finish(peak);
}

// The title's second line: the same sparkle a fourth lower, for when both sound together.
Sound titleLetters2(double peak) {
  SoundSynth s(1.4);
  for (double p : {67.0, 71.0, 74.0, 79.0}) s.bell(0, hz(p), 0.3, 0.8);
  for (int i = 0; i < 4; ++i) s.chime(0.08 + i * 0.07, hz(83 + i * 3), 0.15, 0.3);
  return s.finish(peak);
}

// The fever key: a bright "clink" of unlocking and a rush of air.
Sound windowKey(double peak) {
  SoundSynth s(1.0, false, 53);
  s.bell(0, hz(91), 0.4, 0.3);
  s.bell(0.05, hz(96), 0.35, 0.4);
  s.noise(0.05, 0.6, 0.25, 800, 3000, 0.12, 0.15);
  s.chime(0.15, hz(84), 0.3, 0.5);
  return s.finish(peak);
}

// The last seconds of a fever: a clock's soft "tock".
Sound tock(double peak) {
  SoundSynth s(0.25);
  s.marimba(0, hz(84), 0.7);
  s.partial(0, hz(72), 0.2, 0.002, 0.05, 0.2);
  return s.finish(peak);
}

// A page turned: a soft paper swish.
Sound page(double peak) {
  SoundSynth s(0.32, false, 61);
  s.noise(0, 0.3, 0.9, 600, 3200, 0.08, 0.07);
  return s.finish(peak);
}

// Every button: a round kalimba pluck.
Sound button(double peak) {
  SoundSynth s(0.45);
  s.kalimba(0, hz(79), 1.0);
  s.partial(0, hz(67), 0.15, 0.002, 0.08, 0.3);
  return s.finish(peak);
}

// An achievement: a bright two-note bell with a little sparkle.
Sound achievement(double peak) {
  SoundSynth s(1.3);
  s.bell(0, hz(84), 0.5, 0.5);
  s.bell(0.12, hz(91), 0.55, 0.8);
  for (int i = 0; i < 3; ++i) s.chime(0.3 + i * 0.06, hz(93 + i * 3), 0.12, 0.25);
  return s.finish(peak);
}

// Something newly unlocked: a soft chime on an open fifth.
Sound unlockChime(double peak) {
  SoundSynth s(1.2);
  s.chime(0, hz(79), 0.6, 0.5);
  s.chime(0.05, hz(86), 0.5, 0.55);
  return s.finish(peak);
}

// A close button: a marimba pluck that steps down.
Sound closeButton(double peak) {
  SoundSynth s(0.4);
  s.marimba(0, hz(76), 0.7);
  s.marimba(0.06, hz(69), 0.8);
  return s.finish(peak);
}

// ---------------------------------------------------------------- music

template <class Play>
void tune(double beatSec, std::initializer_list<Note> notes, Play play) {
  for (const Note& n : notes) play(n.beat * beatSec, n.pitch, n.len * beatSec);
}

// The music of play: a warm pad and a round bass under a light kalimba melody, eight bars that
// loop without a seam. `bright` makes the fever variant: faster, a bass on every beat, running
// marimba, a bell doubling the melody and a soft shaker.
Sound mainTheme(double peak, double transpose, double bpm, bool bright, double leadInMs, uint32_t seed) {
  const double beat = 60.0 / bpm;
  SoundSynth s(32 * beat, true, seed);
  const Chord chords[8] = {
      {41, {53, 57, 60}}, {45, {52, 57, 60}}, {46, {53, 58, 62}}, {48, {52, 55, 60}},
      {41, {53, 57, 60}}, {38, {53, 57, 62}}, {46, {53, 58, 62}}, {48, {52, 55, 60}},
  };
  const double tp = transpose;
  for (int bar = 0; bar < 8; ++bar) {
    const double t = bar * 4 * beat;
    const Chord& c = chords[bar];
    for (double p : c.pad) s.pad(t, 4 * beat - 0.05, hz(p + tp), bright ? 0.05 : 0.06, bright ? 0.8 : 0.35);
    if (bright) {
      for (int b = 0; b < 4; ++b) s.bass(t + b * beat, 0.8 * beat, hz(c.bass + tp + (b % 2 ? 12 : 0)), 0.2);
      for (int e = 0; e < 8; ++e) s.marimba(t + e * 0.5 * beat, hz(c.pad[e % 3] + 12 + tp + (e >= 6 ? 12 : 0)), 0.07);
      for (int e = 0; e < 4; ++e) s.noise(t + (e + 0.5) * beat, 0.06, 0.03, 1800, 3600, 0.004, 0.02);
    } else {
      s.bass(t, 1.8 * beat, hz(c.bass + tp), 0.2);
      s.bass(t + 2 * beat, 1.8 * beat, hz(c.bass + tp + (bar % 2 ? 7 : 0)), 0.16);
      for (int e = 0; e < 4; ++e) s.marimba(t + (e + 0.5) * beat, hz(c.pad[(e + 1) % 3] + 12 + tp), 0.05);
    }
  }
  auto melody = [&](double t, double p, double) {
    s.kalimba(t, hz(p + tp), 0.22);
    if (bright) s.bell(t, hz(p + tp + 12), 0.05, 0.3);
  };
  tune(beat,
       {{0, 81, 1},      {1, 84, .5},    {1.5, 81, .5},  {2, 79, 1},     {3, 77, 1},                       // F
        {4, 76, 1},      {5, 81, 1},     {6, 84, 1.5},                                                      // Am
        {8, 74, .5},     {8.5, 77, .5},  {9, 82, 1},     {10, 81, 1},    {11, 77, 1},                       // Bb
        {12, 79, 1.5},   {13.5, 76, .5}, {14, 72, 1},    {15, 76, .5},   {15.5, 79, .5},                    // C
        {16, 81, 1},     {17, 84, .5},   {17.5, 86, .5}, {18, 84, 1},    {19, 81, 1},                       // F
        {20, 77, 1},     {21, 81, 1},    {22, 86, 1},    {23, 84, 1},                                       // Dm
        {24, 82, 1},     {25, 81, .5},   {25.5, 79, .5}, {26, 77, 1},    {27, 74, 1},                       // Bb
        {28, 76, 1},     {29, 79, 1},    {30, 72, 1.5}},                                                    // C
       melody);
  return s.finish(peak, leadInMs);
}

// Time away: a quiet music box waltz, eight bars of three beats, looping.
Sound musicBoxWaltz(double peak) {
  const double beat = 0.5;
  SoundSynth s(24 * beat, true);
  const Chord chords[8] = {
      {60, {64, 67, 72}}, {57, {64, 69, 72}}, {53, {65, 69, 72}}, {55, {67, 71, 74}},
      {60, {64, 67, 72}}, {53, {65, 69, 72}}, {55, {65, 67, 71}}, {60, {64, 67, 72}},
  };
  for (int bar = 0; bar < 8; ++bar) {
    const double t = bar * 3 * beat;
    s.musicBox(t, hz(chords[bar].bass), 0.3);
    s.musicBox(t + beat, hz(chords[bar].pad[0]), 0.16);
    s.musicBox(t + beat, hz(chords[bar].pad[1]), 0.14);
    s.musicBox(t + 2 * beat, hz(chords[bar].pad[0]), 0.14);
    s.musicBox(t + 2 * beat, hz(chords[bar].pad[1]), 0.12);
  }
  tune(beat,
       {{0, 76, 1},  {1, 79, 1},  {2, 84, 1},  {3, 81, 2},  {5, 79, 1},  {6, 77, 1},  {7, 76, 1},  {8, 74, 1},
        {9, 74, 2},  {11, 79, 1}, {12, 76, 1}, {13, 79, 1}, {14, 84, 1}, {15, 81, 1}, {16, 77, 1}, {17, 81, 1},
        {18, 79, 1}, {19, 77, 1}, {20, 74, 1}, {21, 72, 3}},
       [&](double t, double p, double) { s.musicBox(t, hz(p), 0.3); });
  // Kept quieter than the music of play: the player is away.
  return s.finish(peak * 0.6, 80);
}

// The ending: a slow, warm close on pad, bass and kalimba that comes to rest.
Sound ending(double peak) {
  const double beat = 0.6;
  SoundSynth s(6 * 4 * beat + 2.5);
  const Chord chords[6] = {
      {48, {55, 60, 64}}, {47, {55, 59, 62}}, {45, {57, 60, 64}}, {41, {57, 60, 65}}, {43, {55, 59, 62}}, {36, {55, 60, 64}},
  };
  for (int bar = 0; bar < 6; ++bar) {
    const double t = bar * 4 * beat;
    const double len = bar == 5 ? 4 * beat + 1.2 : 4 * beat - 0.05;
    for (double p : chords[bar].pad) s.pad(t, len, hz(p), 0.06, 0.3);
    s.bass(t, bar == 5 ? 3.0 : 3.8 * beat, hz(chords[bar].bass), 0.2);
  }
  tune(beat,
       {{0, 76, 2}, {2, 79, 2}, {4, 79, 1}, {5, 77, 1}, {6, 74, 2}, {8, 72, 2}, {10, 76, 2}, {12, 77, 1},
        {13, 76, 1}, {14, 72, 2}, {16, 74, 2}, {18, 71, 1}, {19, 74, 1}, {20, 72, 4}},
       [&](double t, double p, double) { s.kalimba(t, hz(p), 0.24); });
  s.chime(20 * beat, hz(84), 0.1, 1.2);
  return s.finish(peak);
}

// The second ending: dreamy and looping, pad with a music-box melody and a few bells.
Sound ending2(double peak) {
  const double beat = 0.5;
  SoundSynth s(32 * beat, true, 5);
  const Chord chords[8] = {
      {50, {57, 62, 66}}, {47, {59, 62, 66}}, {43, {59, 62, 67}}, {45, {57, 61, 64}},
      {50, {57, 62, 66}}, {47, {59, 62, 66}}, {43, {59, 62, 67}}, {45, {57, 61, 64}},
  };
  for (int bar = 0; bar < 8; ++bar) {
    const double t = bar * 4 * beat;
    for (double p : chords[bar].pad) s.pad(t, 4 * beat - 0.05, hz(p), 0.06, 0.2);
    s.bass(t, 3.6 * beat, hz(chords[bar].bass), 0.14);
    s.chime(t + 2 * beat, hz(chords[bar].pad[2] + 24), 0.03, 0.9);
  }
  tune(beat,
       {{0, 78, 2}, {2, 81, 2}, {4, 83, 2}, {6, 81, 1}, {7, 78, 1}, {8, 79, 3}, {11, 76, 1}, {12, 78, 2}, {14, 76, 2},
        {16, 78, 2}, {18, 81, 2}, {20, 86, 2}, {22, 85, 1}, {23, 83, 1}, {24, 81, 3}, {27, 79, 1}, {28, 76, 4}},
       [&](double t, double p, double) { s.musicBox(t, hz(p), 0.25); });
  return s.finish(peak);
}

// A customer arrives: a cheerful marimba "ding-dong-ding" over a chord.
Sound orderStart(double peak) {
  SoundSynth s(2.6);
  tune(0.22, {{0, 76, 1}, {1, 72, 1}, {2, 79, 1}, {3, 76, 1}, {4, 84, 3}},
       [&](double t, double p, double) { s.marimba(t, hz(p), 0.4); });
  for (double p : {60.0, 64.0, 67.0}) s.pad(0.88, 0.9, hz(p), 0.08, 0.4);
  s.bell(0.88, hz(84), 0.15, 0.8);
  return s.finish(peak);
}

// A rank unlocked: a soft chime arpeggio up to a warm major-seventh chord.
Sound unlockJingle(double peak) {
  SoundSynth s(3.2);
  tune(0.16, {{0, 72, 1}, {1, 76, 1}, {2, 79, 1}, {3, 83, 1}, {4, 84, 3}},
       [&](double t, double p, double) { s.chime(t, hz(p), 0.35, 0.8); });
  for (double p : {60.0, 64.0, 67.0, 71.0}) s.pad(0.64, 1.5, hz(p), 0.06, 0.3);
  s.bass(0.64, 1.8, hz(48), 0.15);
  return s.finish(peak);
}

// The new-kind show: a celebratory four-bar loop of bell arpeggios over pad and bass.
Sound newKindMusic(double peak) {
  const double beat = 0.5;
  SoundSynth s(16 * beat, true, 9);
  const Chord chords[4] = {{48, {60, 64, 67}}, {41, {60, 65, 69}}, {43, {59, 62, 67}}, {48, {60, 64, 67}}};
  for (int bar = 0; bar < 4; ++bar) {
    const double t = bar * 4 * beat;
    const Chord& c = chords[bar];
    for (double p : c.pad) s.pad(t, 4 * beat - 0.05, hz(p), 0.05, 0.5);
    s.bass(t, 1.8 * beat, hz(c.bass), 0.2);
    s.bass(t + 2 * beat, 1.8 * beat, hz(c.bass + 7), 0.16);
    for (int e = 0; e < 8; ++e) {
      const double p = c.pad[e % 3] + 12 + (e >= 3 && e < 6 ? 12 : 0);
      s.bell(t + e * 0.5 * beat, hz(p), 0.09, 0.35);
    }
  }
  tune(beat, {{0, 84, 2}, {2, 88, 2}, {4, 89, 1}, {5, 88, 1}, {6, 84, 2}, {8, 86, 2}, {10, 83, 2}, {12, 84, 4}},
       [&](double t, double p, double) { s.kalimba(t, hz(p - 12), 0.2); });
  return s.finish(peak);
}

// The book rank-up popup: a short fanfare of rising triplets into a held chord with sparkle.
Sound bookFanfare(double peak) {
  SoundSynth s(4.5);
  const double b = 0.43 / 3;
  tune(b, {{0, 67, 1}, {1, 72, 1}, {2, 76, 1}, {3, 79, 2}, {5, 76, 1}, {6, 79, 1}, {7, 84, 1}, {8, 88, 6}},
       [&](double t, double p, double) {
         s.kalimba(t, hz(p), 0.3);
         s.bell(t, hz(p), 0.12, 0.5);
       });
  for (double p : {60.0, 64.0, 67.0, 72.0}) s.pad(8 * b, 2.2, hz(p), 0.07, 0.6);
  s.bass(8 * b, 2.5, hz(48), 0.22);
  for (int i = 0; i < 6; ++i) s.chime(8 * b + 0.2 + i * 0.09, hz(84 + i * 2), 0.1, 0.35);
  return s.finish(peak);
}

// The fever's result: a cheerful marimba jingle with bass and a final bell chord.
Sound feverResult(double peak) {
  SoundSynth s(4.0);
  const double b = 0.18;
  tune(b,
       {{0, 72, 1}, {1, 76, 1}, {2, 79, 1}, {3, 84, 1}, {4, 79, 1}, {5, 84, 1}, {6, 88, 2}, {8, 86, 1}, {9, 84, 1},
        {10, 86, 1}, {11, 91, 5}},
       [&](double t, double p, double) { s.marimba(t, hz(p), 0.35); });
  s.bass(0, 4 * b, hz(48), 0.2);
  s.bass(4 * b, 4 * b, hz(41), 0.2);
  s.bass(8 * b, 3 * b, hz(43), 0.2);
  s.bass(11 * b, 1.5, hz(48), 0.22);
  for (double p : {72.0, 76.0, 79.0}) s.bell(11 * b, hz(p + 12), 0.12, 0.9);
  for (double p : {60.0, 64.0, 67.0}) s.pad(11 * b, 1.0, hz(p), 0.07, 0.5);
  return s.finish(peak);
}

// ---------------------------------------------------------------- the set

struct Entry {
  const char* name;
  double gain;  // the gain the game plays it at: the mastering aims at it
  bool music;
  Sound (*make)(double peak);
};

constexpr Entry kEntries[] = {
    {"se_shikkeRankUp", 0.9, false, rankUp},
    {"se_shikkeRankDown", 0.5, false, rankDown},
    {"se_kirifuki", 1.0, false, mist},
    {"se_kirifukiEmpty", 1.8, false, mistEmpty},
    {"se_bookRankUp", 2.5, false, fanfare},
    {"se_kirifukiKaifukuEnsyutsu", 1.2, false, refillShow},
    {"se_suiteki", 1.0, false, drop},
    {"se_kirifukiKaifukuButton", 1.2, false, refillButton},
    {"se_houchiBonus", 1.0, false, idleBonus},
    {"se_jouka", 2.5, false, purify},
    {"se_kaisyuu", 1.2, false, collect},
    {"se_ending2Howahowa", 2.5, false, fluffy},
    {"se_ending2Heart", 0.6, false, heart},
    {"se_kago", 1.0, false, basket},
    {"se_orderTassei", 0.6, false, orderDone},
    {"se_openingFukidashi", 1.0, false, bubble},
    {"se_openingGakkari", 1.2, false, letDown},
    {"se_openingCry", 0.6, false, cry},
    {"se_kirifukiTicket", 1.2, false, ticket},
    {"se_chara", 0.4, false, hop},
    {"se_kirakira", 0.8, false, sparkle},
    {"se_newKinoko", 1.0, false, newKindRoll},
    {"se_newKinokoNarisou", 2.5, false, anticipation},
    {"se_newKinokoMoji", 1.0, false, taDa},
    {"se_gomi", 0.8, false, munch},
    {"se_titleMoji", 2.0, false, titleLetters},
    {"se_titleMoji2", 2.0, false, titleLetters2},
    {"se_windowKey", 2.0, false, windowKey},
    {"se_feverNokori", 0.8, false, tock},
    {"se_page", 0.8, false, page},
    {"se_button", 1.0, false, button},
    {"se_jissekiGet", 1.0, false, achievement},
    {"se_buttonKaihou", 0.7, false, unlockChime},
    {"se_closeButton", 1.0, false, closeButton},
    {"bgm_bookRankUpPop", 1.2, true, bookFanfare},
    {"bgm_houchi", 1.8, true, musicBoxWaltz},
    {"bgm_ending", 1.5, true, ending},
    {"bgm_ending2", 1.8, true, ending2},
    {"bgm_orderStart", 1.0, true, orderStart},
    {"bgm_kinokoKaihou", 1.0, true, unlockJingle},
    {"bgm_newKinoko", 1.2, true, newKindMusic},
    {"bgm_feverResult", 1.0, true, feverResult},
    {"bgm_fever", 1.0, true, [](double peak) { return mainTheme(peak, 4, 176, true, 0, 17); }},
    {"bgm_main1", 1.5, true, [](double peak) { return mainTheme(peak, 0, 120, false, 80, 13); }},
    {"bgm_main3", 0.8, true, [](double peak) { return mainTheme(peak, 2, 160, true, 50, 19); }},
};

// Raw peaks stay at or under this, so that even a gain of 2.5 stays under full scale.
constexpr double kRawPeakMax = 0.38;
// What a sound peaks at once its gain is applied: effects a little under the music.
constexpr double kEffectPeak = 0.45;
constexpr double kMusicPeak = 0.55;
// The loudest 300 ms of an effect, once its gain is applied, stays under the main music's.
constexpr double kEffectLoudness = 0.13;

// The level of the loudest 300 ms of a sound (the root of its mean square).
double loudest(const std::vector<float>& v, int rate) {
  const size_t w = static_cast<size_t>(rate) * 3 / 10;
  double best = 0;
  for (size_t start = 0;; start += w / 4) {
    const size_t end = std::min(v.size(), start + w);
    double sum = 0;
    for (size_t i = start; i < end; ++i) sum += static_cast<double>(v[i]) * v[i];
    if (end > start) best = std::max(best, std::sqrt(sum / static_cast<double>(end - start)));
    if (end == v.size()) break;
  }
  return best;
}

const Entry* entryOf(std::string_view name) {
  for (const Entry& e : kEntries) {
    if (name == e.name) return &e;
  }
  return nullptr;
}

double peakOf(const Entry& e) { return std::min(kRawPeakMax, (e.music ? kMusicPeak : kEffectPeak) / e.gain); }

Sound synthesise(const Entry& e) {
  auto sound = e.make(peakOf(e));
  if (e.music) return sound;
  const double level = loudest(sound->samples(), sound->sampleRate()) * e.gain;
  if (level <= kEffectLoudness) return sound;
  std::vector<float> quieter = sound->samples();
  const auto scale = static_cast<float>(kEffectLoudness / level);
  for (float& x : quieter) x *= scale;
  return std::make_shared<SoundData>(sound->sampleRate(), std::move(quieter));
}

}  // namespace

std::vector<std::string> SoundBank::names() {
  std::vector<std::string> out;
  for (const Entry& e : kEntries) out.emplace_back(e.name);
  return out;
}

std::shared_ptr<const SoundData> SoundBank::make(std::string_view name) {
  const Entry* e = entryOf(name);
  return e ? synthesise(*e) : nullptr;
}

std::shared_ptr<const SoundData> SoundBank::makeOnFirstRead(std::string_view name) {
  const Entry* e = entryOf(name);
  if (!e) return nullptr;
  size_t frames = 0;
  {
    const SoundSynth::LengthOnly measuring;
    frames = e->make(peakOf(*e))->frames();
  }
  return std::make_shared<SoundData>(SoundSynth::kRate, frames, [e] { return synthesise(*e)->samples(); });
}

void SoundBank::install(SoundLibrary& library) {
  for (const Entry& e : kEntries) {
    library.addMaker(e.name, [name = std::string(e.name)] { return makeOnFirstRead(name); });
  }
}

}  // namespace platform
