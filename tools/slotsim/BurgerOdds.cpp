/*
 * Computes the exact odds of a free-spin run's collection feature by moving probability mass
 * between states instead of sampling. It first splits the extra strip into ingredients and
 * replaceable positions, then steps all live states forward one spin at a time. Mass whose spins
 * have run out goes into the result, and the walk ends when no state is left.
 */
#include "tools/slotsim/BurgerOdds.h"

#include <bit>
#include <map>
#include <stdexcept>
#include <tuple>

#include "game/math/BurgerFeature.h"
#include "game/math/SlotRules.h"
#include "game/slot_engine/data/GrillKingSymbols.h"

namespace Game::Slotsim {

BurgerOdds ComputeBurgerOdds(const ThemeMath& theme, int32_t bet) {
  if (!theme.gk) throw std::invalid_argument("burger odds need GrillKing's data");
  using Code = Game::SlotEngine::KingGrillSymbolCode;
  const GKFeatureData& gk = *theme.gk;
  const int32_t none = Game::SlotEngine::ToInt(Code::none);
  const int32_t fries = Game::SlotEngine::ToInt(Code::JACKPOT_FRIES);
  // The extra strip's positions: ingredients by code, and the positions each possibility
  // replaces (fries or blank this spin).
  std::vector<int32_t> ingredients;
  std::vector<double> ingredientShare;
  std::vector<std::pair<double, double>> draws;  // share of positions, chance they show it
  const auto strip = gk.extraReel.Strip();
  const double n = static_cast<double>(strip.size());
  std::map<int32_t, int> positions;
  for (int32_t c : strip) ++positions[c];
  for (const auto& p : gk.extraReel.Possibilities()) {
    const auto it = positions.find(p.symbol);
    const double share = it == positions.end() ? 0 : it->second / n;
    // Taken out of the map so that the loop below doesn't count a replaceable position as an
    // ingredient.
    if (it != positions.end()) positions.erase(it);
    draws.push_back({share, std::min(1.0, 1.0 / p.odds.OneIn(bet))});
    if (p.symbol != fries) draws.back().second = 0;  // only the fries count towards the jackpot
  }
  for (const auto& [code, count] : positions) {
    if (code == none || code == fries) continue;
    ingredients.push_back(code);
    ingredientShare.push_back(count / n);
  }
  // The collected set is a bit mask, so the number of possible sets doubles with each ingredient.
  if (ingredients.size() > 16) throw std::invalid_argument("too many ingredients to enumerate");
  const int items = gk.totalItemCount;
  Game::Math::BurgerFeature rules(items, gk.rewards, none, fries);
  // Indexed by how many ingredients are held after a pickup; counts without a reward add 0 spins.
  std::vector<int32_t> rewardSpins(static_cast<size_t>(ingredients.size() + 2), 0);
  for (const auto& r : gk.rewards) {
    if (r.itemsCollectCount < static_cast<int32_t>(rewardSpins.size())) {
      rewardSpins[r.itemsCollectCount] = r.rewardFreeSpinIncreament;
    }
  }

  BurgerOdds odds;
  odds.collected.assign(ingredients.size() + 1, 0.0);
  // Probability mass over (collected set, spins left, fries), walked spin by spin.
  std::map<std::tuple<uint32_t, int32_t, bool>, double> current{
      {{0u, Game::Math::SlotRules::kFreeSpinsPerRun, false}, 1.0}};
  while (!current.empty()) {
    std::map<std::tuple<uint32_t, int32_t, bool>, double> next;
    auto land = [&](uint32_t set, int32_t left, bool f, double p) {
      const int k = std::popcount(set);
      // A run ends here with its mass booked under the number collected. The jackpot needs both
      // the fries and exactly items ingredients.
      if (left <= 0) {
        odds.collected[k] += p;
        if (f && k == items) odds.jackpot += p;
      } else {
        next[{set, left, f}] += p;
      }
    };
    for (const auto& [state, p] : current) {
      auto [set, left, f] = state;
      --left;
      // Each live state plays one spin, so summing the mass over all steps gives the expected run
      // length.
      odds.spinsPerRun += p;
      const int k = std::popcount(set);
      // left is already lowered for this spin: with 5 items and 3 collected, fries can land while
      // 3 spins remain but not while 2 do.
      const bool enabled = items - k < left;
      double blank = 1.0;
      for (size_t i = 0; i < ingredients.size(); ++i) {
        // An ingredient already held changes nothing, so its share stays in blank.
        if ((set >> i) & 1u) continue;
        const double q = ingredientShare[i];
        blank -= q;
        const uint32_t more = set | (1u << i);
        // The reward is added before land tests for the end, so a pickup on the last spin can
        // prolong the run.
        land(more, left + rewardSpins[static_cast<size_t>(std::popcount(more))], f, p * q);
      }
      for (const auto& [share, chance] : draws) {
        const double q = enabled ? share * chance : 0;
        blank -= q;
        land(set, left, true, p * q);
      }
      // blank is what the other cases left over, which keeps the total mass at 1.
      land(set, left, f, p * blank);
    }
    current = std::move(next);
  }
  return odds;
}

}  // namespace Game::Slotsim
