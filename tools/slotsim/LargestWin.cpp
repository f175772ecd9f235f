/*
 * Folds a theme's pay table, wild values, bets and feature data into two candidate amounts, the
 * richest conceivable spin and the pay at the end of a free-spin run, and returns the larger. The
 * game-wide bound loads each theme from AllThemes in turn and keeps the highest result.
 */
#include "tools/slotsim/LargestWin.h"

#include <algorithm>

#include "game/math/BurgerFeature.h"
#include "game/math/Limits.h"
#include "game/math/PayTable.h"

namespace Game::Slotsim {

int64_t LargestWin(const ThemeMath& theme, int32_t meterLevelUps) {
  int64_t pay = 0;
  int64_t wild = 1;
  for (int32_t code : theme.symbolCodes) {
    for (int count = 0; count <= Game::Math::PayTable::kMaxCount; ++count)
      pay = std::max<int64_t>(pay, theme.pays.PayOrZero(code, count));
    wild = std::max<int64_t>(wild, theme.symbols.WildValue(code));
  }
  int64_t runMultiplier = 1;
  int64_t runEnd = 0;
  const int64_t lines = theme.lines.Count();
  // max_element on an empty list returns end(), which must not be dereferenced, so a theme without
  // bets gets 0 and its spin bound is 0 too.
  const int64_t bet =
      theme.bets.empty() ? 0 : *std::max_element(theme.bets.begin(), theme.bets.end());
  if (theme.fp) {
    for (const auto* options :
         {&theme.fp->info.FreeGameOptions(), &theme.fp->info.MysteryOptions()})
      for (const auto& option : *options)
        runMultiplier = std::max<int64_t>(runMultiplier, option.multiplier);
  }
  if (theme.bh) {
    // Widening the tier's factor first makes the later products 64-bit. A factor of 10 with 2
    // level-ups, 20 lines and bet 5 gives 10 x 3 x 20 x 5 = 3000.
    for (const auto& tier : theme.bh->tiers)
      runEnd = std::max<int64_t>(
          runEnd, int64_t{tier.jackpotMultuplier} * (meterLevelUps + 1) * lines * bet);
  }
  if (theme.gk) {
    for (const auto& reward : theme.gk->rewards) wild = std::max<int64_t>(wild, reward.wildX);
    runEnd = Game::Math::BurgerFeature::kJackpotGC;
  }
  // Every line and the scatter result, each bet x lines x pay x wild.
  const int64_t spin = (lines + 1) * bet * lines * pay * wild * runMultiplier;
  return std::max(spin, runEnd);
}

int64_t LargestWinOfGame(const Game::SlotEngine::SlotAssets& assets, int32_t meterLevelUps) {
  int64_t largest = 0;
  for (const ThemeSpec* spec : AllThemes())
    largest = std::max(largest, LargestWin(LoadThemeMath(assets, *spec), meterLevelUps));
  return largest;
}

}  // namespace Game::Slotsim
