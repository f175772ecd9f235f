/*
 * Holds the placeholder choices of one draw in a small array searched linearly, which Add keeps
 * free of duplicate placeholders.
 */
#include "game/math/ReplacementMap.h"

#include <stdexcept>
#include <string>

namespace Game::Math {

void ReplacementMap::Add(int32_t originalCode, int32_t code) {
  // Tested before capacity, so a repeated placeholder is reported as such even when the map is
  // full.
  if (Find(originalCode)) {
    throw std::invalid_argument("placeholder " + std::to_string(originalCode) +
                                " has two weight tables");
  }
  if (size_ == kCapacity) throw std::invalid_argument("too many placeholder codes");
  entries_[size_++] = {originalCode, code};
}

std::optional<int32_t> ReplacementMap::Find(int32_t originalCode) const {
  for (int i = 0; i < size_; ++i) {
    if (entries_[i].originalCode == originalCode) return entries_[i].code;
  }
  return std::nullopt;
}

ReplacementMap ReplacementMap::ChooseCodeToReplace(
    std::span<const WeightedPlaceholder> placeholders, Rng& rng) {
  ReplacementMap map;
  // Each placeholder draws from the shared generator in turn, so reordering them changes the
  // outcome for a given seed.
  for (const WeightedPlaceholder& p : placeholders) map.Add(p.symbol, p.weights.Draw(rng));
  return map;
}

}  // namespace Game::Math
