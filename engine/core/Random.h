#pragma once
#include <cstdint>

namespace engine {

// Seedable pseudo-random generator (xoshiro256**, seeded through splitmix64). Same seed, same
// sequence on every machine.
class RandomGenerator {
 public:
  explicit RandomGenerator(uint64_t seed = 0x4c756d6f7261ull) { Seed(seed); }

  // Restarts the sequence from `seed`.
  void Seed(uint64_t seed);
  // Next raw 64-bit value.
  uint64_t Next();
  // Uniform integer in [min, max); returns min when max <= min.
  int Range(int min, int max);
  // Uniform float in [min, max].
  float Range(float min, float max);
  // Uniform float in [0, 1].
  float Value();
  // Uniform double in [0, 1).
  double ValueExclusive();

 private:
  uint64_t state_[4];
};

// The engine's shared generator: game code draws from here; tests and the simulator seed it.
class Random {
 public:
  static void Seed(uint64_t seed) { Shared().Seed(seed); }
  // Uniform integer in [min, max).
  static int Range(int min, int max) { return Shared().Range(min, max); }
  // Uniform float in [min, max].
  static float Range(float min, float max) { return Shared().Range(min, max); }
  // Uniform float in [0, 1].
  static float Value() { return Shared().Value(); }
  // Uniform double in [0, 1).
  static double ValueExclusive() { return Shared().ValueExclusive(); }
  static RandomGenerator& Shared();
};

}  // namespace engine
