#pragma once
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/slot_engine/data/LineWinPayData.h"

namespace Game::SlotEngine {

// The pays of one symbol by win count.
template <class T>
struct PayTableData {
  T slotSymbol{};
  std::vector<LineWinPayData> lineWinPays;
  // win count -> multiplier, rebuilt on every lookup.
  mutable std::map<int32_t, int32_t> data;

  // Multiplier for winCount clamped to 0..5 (a line of 6 or more pays as 5); later duplicates
  // win. A missing count is an authoring error (std::out_of_range).
  int32_t GetpayData(int32_t winCount) const {
    data.clear();
    for (const auto& p : lineWinPays) data[p.winCount] = p.payMultiplier;
    const int32_t count = winCount < 0 ? 0 : (winCount > 5 ? 5 : winCount);
    const auto it = data.find(count);
    if (it == data.end()) throw std::out_of_range("no pay for a count of " + std::to_string(count));
    return it->second;
  }
};

}  // namespace Game::SlotEngine
