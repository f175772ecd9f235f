#include "game/math/Rng.h"

namespace Game::Math {

void Rng::Seed(uint64_t seed) {
  // splitmix64 spreads any seed, 0 included, over the whole state.
  for (auto& s : s_) {
    uint64_t z = (seed += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    s = z ^ (z >> 31);
  }
}

}  // namespace Game::Math
