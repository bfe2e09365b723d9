#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/sound/SoundBank.h"
#include "platform/sound/SoundLibrary.h"
#include "platform/sound/SoundMixer.h"

using namespace platform;

// Start-up cost of the sound set: every effect and music track synthesised once.
static void BM_SynthesiseSoundSet(benchmark::State& state) {
  for (auto _ : state) {
    SoundLibrary library;
    SoundBank::install(library);
    for (const auto& name : library.names()) benchmark::DoNotOptimize(library.find(name));
  }
}
BENCHMARK(BM_SynthesiseSoundSet)->Unit(benchmark::kMillisecond);

// The audio thread's load: eight sounds playing at once (music and looping effects, so none ends),
// mixed at 48 kHz stereo in blocks of 1024 frames. `core_percent` is the mixing time over the
// block's playing time: the share of one core that mixing takes.
static void BM_MixEightChannels(benchmark::State& state) {
  const char* names[] = {"bgm_main1", "bgm_main3", "bgm_houchi", "bgm_ending2",
                         "bgm_newKinoko", "bgm_fever", "se_newKinoko", "bgm_ending"};
  std::vector<std::shared_ptr<const SoundData>> sounds;
  for (const char* n : names) sounds.push_back(SoundBank::make(n));
  SoundMixer mixer(48000);
  uint64_t id = 1;
  for (auto& s : sounds) mixer.add(id++, s, 0, 1.5);
  const size_t frames = 1024;
  std::vector<float> out(frames * 2);
  size_t mixed = 0;
  for (auto _ : state) {
    mixer.mix(out.data(), frames);
    benchmark::DoNotOptimize(out.data());
    mixed += frames;
    for (uint64_t done : mixer.takeFinished()) mixer.add(done, sounds[(done - 1) % sounds.size()], 0, 1.5);
  }
  const double audioSeconds = static_cast<double>(mixed) / 48000.0;
  // Mixing time over playing time, in percent of one core (the target is under 2).
  state.counters["core_percent"] =
      benchmark::Counter(audioSeconds / 100.0, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_MixEightChannels);
