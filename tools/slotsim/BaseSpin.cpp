/*
 * Ties a theme to its spin evaluator and expands a strip set into the reels that its placeholder
 * replacements can give, along with how likely each one is.
 */
#include "tools/slotsim/BaseSpin.h"

namespace Game::Slotsim {

BaseSpin::BaseSpin(const ThemeMath& theme)
    : theme_(&theme), evaluator_(theme.lines, theme.symbols, theme.pays, theme.spec->rules) {}

std::vector<BaseSpin::Outcome> BaseSpin::Outcomes(const StripSet& set,
                                                  bool perSpinReplacement) const {
  std::vector<Outcome> outcomes;
  const auto& ph = set.placeholders;
  // Walk the product of every placeholder's positive entries.
  std::vector<size_t> pick(ph.size(), 0);
  // Each pass builds one outcome. Two placeholders with 2 and 3 positive entries give 6, the first
  // one changing fastest; no placeholders give a single pass with p and w at 1. A placeholder
  // needs at least one positive entry.
  while (true) {
    double p = 1.0;
    uint64_t w = 1;
    Game::Math::ReplacementMap map;
    for (size_t i = 0; i < ph.size(); ++i) {
      const auto& e = ph[i].weights.Positive()[pick[i]];
      p *= static_cast<double>(e.weight) / ph[i].weights.Total();
      w *= static_cast<uint64_t>(e.weight);
      map.Add(ph[i].symbol, e.symbol);
    }
    auto reels = Game::Math::ReelSet::Build(set.strips, map, theme_->symbols);
    if (perSpinReplacement) {
      for (const auto& e : map.Entries()) reels.ChangeReplacableIcons(e.originalCode, {e.code, 0});
    }
    outcomes.push_back({p, w, std::move(reels)});
    size_t i = 0;
    while (i < ph.size() && ++pick[i] == ph[i].weights.Positive().size()) pick[i++] = 0;
    if (i == ph.size()) break;
  }
  return outcomes;
}

}  // namespace Game::Slotsim
