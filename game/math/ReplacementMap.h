#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <span>

#include "game/math/Rng.h"
#include "game/math/WeightTable.h"

namespace Game::Math {

// A placeholder code and the weights of what replaces it.
struct WeightedPlaceholder {
  int32_t symbol;
  WeightTable weights;
};

// The replacement map of one draw: placeholder code -> chosen code. Small and fixed in size.
class ReplacementMap {
 public:
  static constexpr int kCapacity = 8;

  struct Entry {
    int32_t originalCode;
    int32_t code;
  };

  // Adds placeholder -> code; throws std::invalid_argument when the placeholder is already mapped
  // or the map is full.
  void Add(int32_t originalCode, int32_t code);
  // The code that replaces `originalCode`, if it is a placeholder of this map.
  std::optional<int32_t> Find(int32_t originalCode) const;
  std::span<const Entry> Entries() const { return {entries_.data(), static_cast<size_t>(size_)}; }

  // One weighted pick per placeholder, in the given order.
  static ReplacementMap ChooseCodeToReplace(std::span<const WeightedPlaceholder> placeholders,
                                            Rng& rng);

 private:
  std::array<Entry, kCapacity> entries_{};
  int size_ = 0;
};

}  // namespace Game::Math
