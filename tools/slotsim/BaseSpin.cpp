#include "tools/slotsim/BaseSpin.h"

#include "game/math/Payout.h"

namespace Game::Slotsim {

using Game::Math::LineResult;

BaseSpin::BaseSpin(const ThemeMath& theme)
    : theme_(&theme),
      evaluator_(theme.lines, theme.symbols),
      ignoreBase_(theme.spec->ignoreBase),
      ignoreFree_(theme.spec->ignoreFree) {}

int BaseSpin::Evaluate(const Game::Math::Grid& grid, bool freeSpins,
                       std::span<LineResult, kMaxResults> out) const {
  int n = evaluator_.GetPayLine(grid, freeSpins ? ignoreFree_ : ignoreBase_, out);
  if ((!freeSpins || theme_->spec->scatterInFreeSpins) &&
      Game::Math::LineEvaluator::GetSpecificSymbolWOPayline(grid, theme_->spec->scatterCode, 3,
                                                            out[n])) {
    ++n;
  }
  return n;
}

int32_t BaseSpin::Pay(std::span<LineResult> results, int32_t bet) const {
  const int32_t skip = theme_->spec->scatterPaid ? -1 : theme_->spec->scatterCode;
  return Game::Math::Payout::PayResults(results, theme_->pays, theme_->symbols.WildCode(), skip,
                                        bet, theme_->lines.Count());
}

std::vector<BaseSpin::Outcome> BaseSpin::BaseOutcomes() const {
  std::vector<Outcome> outcomes;
  const auto& ph = theme_->placeholders;
  // Walk the product of every placeholder's positive entries.
  std::vector<size_t> pick(ph.size(), 0);
  while (true) {
    double p = 1.0;
    Game::Math::ReplacementMap map;
    for (size_t i = 0; i < ph.size(); ++i) {
      const auto& e = ph[i].weights.Positive()[pick[i]];
      p *= static_cast<double>(e.weight) / ph[i].weights.Total();
      map.Add(ph[i].symbol, e.symbol);
    }
    auto reels = Game::Math::ReelSet::Build(theme_->strips, map, theme_->symbols);
    if (theme_->spec->perSpinReplacement) {
      // Per-spin replacement cells carry no wild value.
      for (const auto& e : map.Entries()) reels.ChangeReplacableIcons(e.originalCode, {e.code, 0});
    }
    outcomes.push_back({p, std::move(reels)});
    size_t i = 0;
    while (i < ph.size() && ++pick[i] == ph[i].weights.Positive().size()) pick[i++] = 0;
    if (i == ph.size()) break;
  }
  return outcomes;
}

}  // namespace Game::Slotsim
