#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "game/math/Rng.h"

namespace Game::Math {

// Weighted replacement draw: every symbol with a positive weight stands `weight` times in one
// list, in authored order, and a uniform index into that list picks the symbol.
class WeightTable {
 public:
  struct Entry {
    int32_t symbol;
    int32_t weight;
  };

  WeightTable() = default;
  // Throws std::invalid_argument when a symbol is listed twice or no weight is positive
  // (an empty list cannot be drawn from).
  static WeightTable Build(std::span<const Entry> entries);

  // Sum of the positive weights: the length of the draw list.
  uint32_t Total() const { return total_; }
  // The positive entries in authored order (for exact calculations).
  std::span<const Entry> Positive() const { return positive_; }
  // Symbol at position `index` of the draw list; index must be below Total(). Inline: the
  // simulator draws one per spin.
  int32_t Pick(uint32_t index) const {
    return expanded_.empty() ? PickCumulative(index) : expanded_[index];
  }
  // A weighted draw.
  int32_t Draw(Rng& rng) const { return Pick(rng.UniformIndex(total_)); }

 private:
  // Small lists are expanded for O(1) picks; larger ones use cumulative weights.
  static constexpr uint32_t kExpandLimit = 4096;

  int32_t PickCumulative(uint32_t index) const;

  std::vector<Entry> positive_;
  std::vector<uint32_t> cumulative_;  // end of each positive entry's range
  std::vector<int32_t> expanded_;
  uint32_t total_ = 0;
};

}  // namespace Game::Math
