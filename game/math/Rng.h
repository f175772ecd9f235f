#pragma once
#include <cstdint>

namespace Game::Math {

// Small fast generator for slot draws (xoshiro256**, seeded through splitmix64). The same seed
// gives the same sequence on every machine, so simulations and tests are reproducible.
class Rng {
 public:
  static constexpr uint64_t kDefaultSeed = 0x536c6f744d617468ull;

  explicit Rng(uint64_t seed = kDefaultSeed) { Seed(seed); }

  // Restarts the sequence from `seed`.
  void Seed(uint64_t seed);

  // Next raw 64-bit value.
  uint64_t Next() {
    const uint64_t result = Rotl(s_[1] * 5, 7) * 9;
    const uint64_t t = s_[1] << 17;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = Rotl(s_[3], 45);
    return result;
  }

  // Uniform integer in [0, n) without modulo bias; n must be at least 1.
  uint32_t UniformIndex(uint32_t n) {
    uint64_t m = (Next() >> 32) * n;
    if (static_cast<uint32_t>(m) < n) {
      const uint32_t threshold = (0u - n) % n;
      while (static_cast<uint32_t>(m) < threshold) m = (Next() >> 32) * n;
    }
    return static_cast<uint32_t>(m >> 32);
  }

  // Uniform integer in [min, max); min when max <= min. Same contract as the engine's Random.
  int Range(int min, int max) {
    if (max <= min) return min;
    const auto span = static_cast<uint32_t>(static_cast<int64_t>(max) - min);
    return static_cast<int>(min + static_cast<int64_t>(UniformIndex(span)));
  }

  // Uniform float in [0, 1], both ends included (24 random bits).
  float Value() { return static_cast<float>(Next() >> 40) / 16777215.0f; }

 private:
  static uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

  uint64_t s_[4];
};

}  // namespace Game::Math
