#pragma once
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/math/PayTable.h"
#include "game/slot_engine/data/EnumNames.h"
#include "game/slot_engine/data/PayTableData.h"

namespace Game::SlotEngine {

// A theme's pay table: per symbol, the multiplier for each win count.
template <class T>
class GenericPayTableScriptable {
 public:
  std::vector<PayTableData<T>> payTableData;

  // Multiplier of `code` for `cnt` symbols (clamped to 0..5). The map is built when absent or
  // empty, a later entry of the same symbol replacing the earlier. A symbol without entry or a
  // count without multiplier is an authoring error (std::out_of_range).
  int32_t GetPayoutData(T code, int32_t cnt) const {
    if (data.empty()) {
      for (const auto& p : payTableData) data.insert_or_assign(p.slotSymbol, p);
    }
    const auto it = data.find(code);
    if (it == data.end()) {
      throw std::out_of_range("no pay table entry for " + std::string(EnumName(code)));
    }
    try {
      return it->second.GetpayData(cnt);
    } catch (const std::out_of_range& e) {
      throw std::out_of_range(std::string(EnumName(code)) + ": " + e.what());
    }
  }

  // The same table flattened for the math (later entries win, as above).
  Game::Math::PayTable ToMathPayTable() const {
    Game::Math::PayTable table;
    for (const auto& p : payTableData) {
      std::vector<Game::Math::PayTable::LineWinPay> pays;
      for (const auto& l : p.lineWinPays) pays.push_back({l.winCount, l.payMultiplier});
      table.SetSymbol(ToInt(p.slotSymbol), pays);
    }
    return table;
  }

  // symbol -> its pays; built on first use.
  mutable std::map<T, PayTableData<T>> data;
};

}  // namespace Game::SlotEngine
