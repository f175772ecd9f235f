/*
 * Prepares a weighted draw by validating the entries, accumulating their weights and, for small
 * totals, writing out the whole draw list. Both forms give the same symbol for an index.
 */
#include "game/math/WeightTable.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace Game::Math {

WeightTable WeightTable::Build(std::span<const Entry> entries) {
  WeightTable table;
  uint64_t total = 0;
  for (size_t i = 0; i < entries.size(); ++i) {
    // Runs before the weight test, so a repeated symbol is rejected even if its weight is zero.
    for (size_t j = 0; j < i; ++j) {
      if (entries[j].symbol == entries[i].symbol) {
        throw std::invalid_argument("weight table lists symbol " +
                                    std::to_string(entries[i].symbol) + " twice");
      }
    }
    if (entries[i].weight <= 0) continue;
    total += static_cast<uint64_t>(entries[i].weight);
    // Summing in 64 bits lets the overflow be seen before the total is narrowed.
    if (total > UINT32_MAX) throw std::invalid_argument("weight table total exceeds 32 bits");
    table.positive_.push_back(entries[i]);
    table.cumulative_.push_back(static_cast<uint32_t>(total));
  }
  if (total == 0) throw std::invalid_argument("weight table has no positive weight to draw from");
  table.total_ = static_cast<uint32_t>(total);
  if (table.total_ <= kExpandLimit) {
    table.expanded_.reserve(table.total_);
    for (const Entry& e : table.positive_)
      table.expanded_.insert(table.expanded_.end(), e.weight, e.symbol);
  }
  return table;
}

int32_t WeightTable::PickCumulative(uint32_t index) const {
  // Finds the first range end above index. Weights 3 and 2 give ends 3 and 5: index 2 picks the
  // first symbol, index 3 the second.
  const auto it = std::upper_bound(cumulative_.begin(), cumulative_.end(), index);
  return positive_[static_cast<size_t>(it - cumulative_.begin())].symbol;
}

}  // namespace Game::Math
