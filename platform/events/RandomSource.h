#pragma once
#include <cstdint>

namespace platform {

// A seedable uniform random source (xoshiro256**). The game's random helpers draw from
// `shared()`; tests seed it to make a run repeatable.
class RandomSource {
 public:
  // The seed of a run that asks for none: the same draws every time.
  static constexpr uint64_t kDefaultSeed = 0x6d656c6c6f776361ULL;
  explicit RandomSource(uint64_t seed = kDefaultSeed) { reseed(seed); }
  void reseed(uint64_t seed);
  uint64_t nextU64();
  // Uniform in [0, 1).
  double nextDouble();

  static RandomSource& shared() { return shared_; }

 private:
  uint64_t s_[4];
  static RandomSource shared_;
};

}  // namespace platform
