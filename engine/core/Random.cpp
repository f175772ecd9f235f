/*
 * Seed spreads one number over four state words, Next steps that state, and the Range and Value
 * calls shape the high bits of its output.
 */
#include "engine/core/Random.h"

namespace engine {
namespace {
uint64_t SplitMix(uint64_t& x) {
  uint64_t z = (x += 0x9e3779b97f4a7c15ull);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
  return z ^ (z >> 31);
}
uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
}  // namespace

void RandomGenerator::Seed(uint64_t seed) {
  // SplitMix advances seed through its reference, so the four words differ and the state cannot be
  // all zero, which Next could never leave.
  for (auto& s : state_) s = SplitMix(seed);
}

uint64_t RandomGenerator::Next() {
  const uint64_t result = Rotl(state_[1] * 5, 7) * 9;
  const uint64_t t = state_[1] << 17;
  state_[2] ^= state_[0];
  state_[3] ^= state_[1];
  state_[1] ^= state_[2];
  state_[0] ^= state_[3];
  state_[2] ^= t;
  state_[3] = Rotl(state_[3], 45);
  return result;
}

int RandomGenerator::Range(int min, int max) {
  if (max <= min) return min;
  // Widened before subtracting, because max - min can overflow int.
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
  // Lemire's multiply-shift with rejection: unbiased for every span.
  uint64_t x = Next() >> 32;
  uint64_t m = x * span;
  uint32_t low = static_cast<uint32_t>(m);
  if (low < span) {
    // This is 2^32 mod span, by unsigned wraparound. For span 6 it is 4, so a low half of 0 to 3
    // is redrawn. It is always below span, so the outer test can skip the division.
    const uint32_t threshold = static_cast<uint32_t>(-static_cast<uint32_t>(span) % span);
    while (low < threshold) {
      x = Next() >> 32;
      m = x * span;
      low = static_cast<uint32_t>(m);
    }
  }
  return static_cast<int>(min + static_cast<int64_t>(m >> 32));
}

float RandomGenerator::Range(float min, float max) { return min + (max - min) * Value(); }

float RandomGenerator::Value() {
  // 24 random bits over 2^24 - 1 reaches both 0 and 1.
  return static_cast<float>(Next() >> 40) / 16777215.0f;
}

double RandomGenerator::ValueExclusive() {
  // 53 bits times 2^-53: the largest result is 1 - 2^-53, which a double holds exactly.
  return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0);
}

RandomGenerator& Random::Shared() {
  static RandomGenerator shared;
  return shared;
}

}  // namespace engine
