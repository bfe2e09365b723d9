/*
 * Expands one seed into four state words and steps them for repeatable draws.
 */
#include "platform/events/RandomSource.h"

namespace platform {

RandomSource RandomSource::shared_;

namespace {
uint64_t splitmix(uint64_t& x) {
  uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}
uint64_t rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
}  // namespace

void RandomSource::reseed(uint64_t seed) {
  // Each call advances `seed`, so the words differ and even seed 0 avoids the all-zero state,
  // which would yield only zeros.
  for (auto& s : s_) s = splitmix(seed);
}

uint64_t RandomSource::nextU64() {
  const uint64_t result = rotl(s_[1] * 5, 7) * 9;
  const uint64_t t = s_[1] << 17;
  s_[2] ^= s_[0];
  s_[3] ^= s_[1];
  s_[1] ^= s_[2];
  s_[0] ^= s_[3];
  s_[2] ^= t;
  s_[3] = rotl(s_[3], 45);
  return result;
}

// Keeps 53 bits, which a double holds exactly; the largest result is 1 - 2^-53.
double RandomSource::nextDouble() { return static_cast<double>(nextU64() >> 11) * 0x1.0p-53; }

}  // namespace platform
