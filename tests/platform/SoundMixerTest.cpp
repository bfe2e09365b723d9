/*
 * Drives the mixer without an audio device by rendering blocks straight into a buffer. Voices of
 * constant level turn the expected output into plain arithmetic, and positions, finished ids and
 * the voice count are read between blocks.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "platform/sound/SoundMixer.h"

using platform::SoundData;
using platform::SoundMixer;

namespace {

std::shared_ptr<const SoundData> constant(float level, size_t frames, int rate = 24000) {
  return std::make_shared<SoundData>(rate, std::vector<float>(frames, level));
}

// A frame is two floats, left then right, so 480 frames fill 960 floats and last 10 ms at 48 kHz.
std::vector<float> run(SoundMixer& mixer, size_t frames) {
  std::vector<float> out(frames * 2);
  mixer.mix(out.data(), frames);
  return out;
}

float peakOf(const std::vector<float>& v, size_t from = 0) {
  float p = 0;
  for (size_t i = from; i < v.size(); ++i) p = std::max(p, std::fabs(v[i]));
  return p;
}

}  // namespace

TEST(SoundMixer, GainAmplifiesAboveOneAndBothSidesCarryTheSound) {
  SoundMixer mixer(48000);
  mixer.add(1, constant(0.2f, 24000), 0, 2.0);
  auto out = run(mixer, 480);
  // Indexes 200 and 201 are the two sides of frame 100, where 0.2 at gain 2.0 gives 0.4.
  EXPECT_NEAR(out[200], 0.4f, 1e-5);
  EXPECT_FLOAT_EQ(out[200], out[201]);
}

TEST(SoundMixer, TheLimiterKeepsLoudSumsUnderFullScale) {
  SoundMixer mixer(48000);
  for (uint64_t id = 1; id <= 6; ++id) mixer.add(id, constant(0.38f, 24000), 0, 2.5);  // 5.7 in sum
  auto out = run(mixer, 4800);
  EXPECT_LE(peakOf(out), 0.9f);
  EXPECT_GT(peakOf(out), 0.8f);  // limited, not silenced
}

TEST(SoundMixer, ResamplesPositionsAndReportsTheEndOnce) {
  SoundMixer mixer(48000);
  mixer.add(7, constant(0.1f, 2400), 50, 1.0);  // 100 ms at 24 kHz, from 50 ms
  EXPECT_NEAR(mixer.positionMs(7), 50, 1e-9);
  run(mixer, 960);  // 20 ms of output
  EXPECT_NEAR(mixer.positionMs(7), 70, 1e-6);
  EXPECT_TRUE(mixer.takeFinished().empty());
  // 100 ms of output, well past the 30 ms that are left.
  run(mixer, 4800);
  EXPECT_EQ(mixer.takeFinished(), std::vector<uint64_t>{7});
  EXPECT_EQ(mixer.voiceCount(), 0u);
  run(mixer, 480);
  // Taking the finished ids also empties the list, so the 7 does not come back.
  EXPECT_TRUE(mixer.takeFinished().empty());
}

TEST(SoundMixer, StopsAndMutesFadeQuicklyAndAStoppedVoiceIsNotFinished) {
  SoundMixer mixer(48000);
  mixer.add(1, constant(0.3f, 48000), 0, 1.0);
  run(mixer, 480);
  mixer.setMuted(true);
  auto muted = run(mixer, 960);
  EXPECT_GT(std::fabs(muted[0]), 0.2f);             // ramped, not cut: no click
  EXPECT_LT(peakOf(muted, 2 * 480), 1e-6f);  // silent after a few milliseconds
  mixer.setMuted(false);
  // The voice holds two seconds of sound, so it can leave the mixer this early only by being
  // removed.
  mixer.remove(1);
  run(mixer, 960);
  EXPECT_EQ(mixer.voiceCount(), 0u);
  EXPECT_TRUE(mixer.takeFinished().empty());
  // A negative position is the answer for a voice that is gone.
  EXPECT_LT(mixer.positionMs(1), 0);
}
