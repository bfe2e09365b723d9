#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/sound/SoundBank.h"
#include "platform/sound/SoundLibrary.h"

using platform::SoundBank;
using platform::SoundData;
using platform::SoundLibrary;

namespace {

const SoundLibrary& bank() {
  static SoundLibrary lib;
  static const bool installed = (SoundBank::install(lib), true);
  (void)installed;
  return lib;
}

double rms(const std::vector<float>& v, size_t from, size_t to) {
  double sum = 0;
  for (size_t i = from; i < to; ++i) sum += static_cast<double>(v[i]) * v[i];
  return to > from ? std::sqrt(sum / static_cast<double>(to - from)) : 0;
}

// The share of the signal's energy above about 4 kHz: a fourth-order high-pass at 4.5 kHz.
double highShare(const std::vector<float>& v) {
  const double rate = 24000, fc = 4500;
  const double a = std::exp(-2 * M_PI * fc / rate);
  double low[4] = {0, 0, 0, 0}, hi = 0, all = 0;
  for (float x : v) {
    double y = x;
    for (double& l : low) {
      l = a * l + (1 - a) * y;
      y -= l;
    }
    hi += y * y;
    all += static_cast<double>(x) * x;
  }
  return all > 0 ? hi / all : 0;
}

// The start offsets the music loops are played from (the game's sound table).
const std::map<std::string, double> kLoopOffsets = {
    {"bgm_main1", 80}, {"bgm_main3", 50}, {"bgm_houchi", 80}, {"bgm_ending2", 0},
    {"bgm_newKinoko", 0}, {"bgm_fever", 0}, {"se_newKinoko", 0}};

}  // namespace

TEST(SoundBank, HoldsEveryEffectAndTrackTheGameNames) {
  const auto names = SoundBank::names();
  int effects = 0, music = 0;
  for (const auto& n : names) {
    effects += n.rfind("se_", 0) == 0;
    music += n.rfind("bgm_", 0) == 0;
  }
  EXPECT_EQ(effects, 34);
  EXPECT_EQ(music, 11);
  EXPECT_EQ(bank().size(), 45u);
  EXPECT_EQ(SoundBank::make("se_nothing"), nullptr);
}

TEST(SoundBank, EverySoundIsAudibleBoundedAndSoft) {
  for (const auto& name : SoundBank::names()) {
    auto s = bank().find(name);
    ASSERT_TRUE(s) << name;
    EXPECT_EQ(s->sampleRate(), 24000) << name;
    EXPECT_GT(s->lengthMs(), 100) << name;
    EXPECT_LE(s->lengthMs(), 17000) << name;
    // Even at the highest gain (2.5) a raw peak of 0.38 stays under full scale.
    EXPECT_LE(s->peak(), 0.381f) << name;
    EXPECT_GT(rms(s->samples(), 0, s->frames()), 0.005) << name;
    EXPECT_LT(highShare(s->samples()), 0.01) << name;
    for (float x : s->samples()) ASSERT_TRUE(std::isfinite(x)) << name;
  }
}

TEST(SoundBank, IsTheSameOnEveryRun) {
  for (const char* name : {"bgm_main1", "se_kirifuki", "se_gomi"}) {
    auto again = SoundBank::make(name);
    EXPECT_EQ(again->samples(), bank().find(name)->samples()) << name;
  }
}

TEST(SoundBank, LoopsRunOverTheirSeamFromTheStartOffset) {
  for (const auto& [name, offsetMs] : kLoopOffsets) {
    const auto s = bank().find(name);
    ASSERT_TRUE(s) << name;
    const auto& v = s->samples();
    const size_t from = static_cast<size_t>(std::lround(offsetMs * 24));
    // A repeat jumps from the last sample back to the one at the offset; across that jump the
    // wave must move no more than it does from one sample to the next anywhere else.
    double largestStep = 0;
    for (size_t i = 1; i < v.size(); ++i) largestStep = std::max(largestStep, std::fabs(double(v[i]) - v[i - 1]));
    const double seam = std::fabs(double(v[from]) - v.back());
    EXPECT_LE(seam, largestStep * 1.01) << name;
    // And the music carries on across it: no gap of silence on either side.
    const double whole = rms(v, from, v.size());
    EXPECT_GT(rms(v, v.size() - 2400, v.size()), whole * 0.2) << name;
    EXPECT_GT(rms(v, from, from + 2400), whole * 0.2) << name;
  }
}

TEST(SoundBank, TheRankUpChimeWaitsForItsStartOffset) {
  // The game plays it from 200 ms: what comes before is silence, what comes after is the chime.
  const auto s = bank().find("se_shikkeRankUp");
  EXPECT_LT(rms(s->samples(), 0, 24 * 195), 1e-6);
  EXPECT_GT(rms(s->samples(), 24 * 200, 24 * 500), 0.02);
}
