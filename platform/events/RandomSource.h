#pragma once
#include <cstdint>

namespace platform {

// A seedable uniform random source (xoshiro256**). The game's random helpers draw from
// `shared()`; tests seed it to make a run repeatable.
class RandomSource {
 public:
  explicit RandomSource(uint64_t seed = 0x6d656c6c6f776361ULL) { reseed(seed); }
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
