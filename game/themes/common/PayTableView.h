#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Vec2.h"

namespace engine {
class SceneObject;
class Text;
}  // namespace engine

namespace Game::Themes {

// A rules page's pay table: each symbol's picture and what 3, 4 and 5 of it pay at the stake
// being played (bet per line x lines, times the symbol's multiplier), kept current while shown.
class PayTableView : public engine::Component {
 public:
  // One symbol: its picture and its multipliers by win count.
  struct Entry {
    std::string sprite;
    std::vector<std::pair<int32_t, int32_t>> pays;  // {win count, multiplier}
  };
  // What each symbol's label reads for a stake: one line per count, the highest first,
  // e.g. "5  37,500".
  static std::string PaysText(const Entry& entry, int64_t totalBet);

  // Builds the grid on `parent` (columns of `columns`, centred at `centre`).
  static PayTableView* Build(engine::SceneObject* parent, const std::vector<Entry>& entries,
                             engine::Vec2 centre, int columns);

  // Theme data to entries: every symbol with line pays, in pay-table order.
  template <class Table, class Symbols>
  static std::vector<Entry> EntriesOf(const Table& table, const Symbols& symbols) {
    std::vector<Entry> out;
    for (const auto& row : table.payTableData) {
      Entry e;
      if (symbols.Contains(row.slotSymbol)) e.sprite = symbols.GetData(row.slotSymbol).sprite;
      for (const auto& p : row.lineWinPays)
        if (p.payMultiplier > 0) e.pays.emplace_back(p.winCount, p.payMultiplier);
      if (!e.pays.empty()) out.push_back(std::move(e));
    }
    return out;
  }

  // The stake the labels show now.
  int64_t ShownStake() const { return shownStake_; }

 protected:
  void OnEnable() override;
  void OnUpdate() override;

 private:
  void Refresh();

  std::vector<Entry> entries_;
  std::vector<engine::Text*> labels_;
  int64_t shownStake_ = -1;
};

}  // namespace Game::Themes
