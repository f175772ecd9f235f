#include "tools/slotsim/BHGame.h"

#include <stdexcept>

#include "game/math/WinTier.h"
#include "game/slot_engine/data/BrewHaulSymbols.h"

namespace Game::Slotsim {

using Game::Math::LineResult;
using Code = Game::SlotEngine::BHSymbolCode;
using Step = Game::Math::BHSpecialSymbolChain::Step;

BHGame::BHGame(const ThemeMath& theme, int32_t bet)
    : theme_(&theme),
      spin_(theme),
      bet_(bet),
      chain_(Game::SlotEngine::ToInt(Code::_1_SPIN), Game::SlotEngine::ToInt(Code::LEVEL_UP),
             Game::SlotEngine::ToInt(Code::WILD)) {
  if (!theme.bh) throw std::invalid_argument("BHGame needs BrewHaul's data");
  base_ = spin_.BaseOutcomes().front().reels;
  free_ = spin_.Outcomes(theme.bh->strips, false).front().reels;
  baseReels_.emplace(base_, theme.rows, theme.spec->rules.scatterCode);
  freeReels_.emplace(free_, theme.rows, theme.spec->rules.scatterCode,
                     FastReelSet::Specials{chain_.CodeOf(Step::OneSpin),
                                           chain_.CodeOf(Step::LevelUp),
                                           chain_.CodeOf(Step::Wild)});
}

void BHGame::BeginSession(Session& s, Game::Math::Rng&) const {
  if (!s.meter) s.meter.emplace(theme_->bh->tiers);
}

void BHGame::PlayRound(Session& s, Game::Math::Rng& rng, RoundRecorder& rec) const {
  const Game::Math::SpinEvaluator& eval = spin_.Evaluator();
  const int32_t wild = eval.WildCode();
  FastReelSet::Counts counts;
  const int n = baseReels_->Spin(eval, false, rng, s.grid, s.results, counts);
  const std::span<LineResult> baseResults(s.results.data(), static_cast<size_t>(n));
  int32_t win = n > 0 ? eval.Calculatepayout(baseResults, bet_) : 0;
  bool five = n > 0 && Game::Math::IsFiveOfKind(baseResults, wild);
  const bool unlocked = n > 0 && s.results[n - 1].line < 0;
  rec.BaseSpin(win, five);
  if (unlocked) {
    Game::Math::BeerMeter& meter = *s.meter;
    meter.Show(Stake());  // the meter's total bet is fixed when the run starts
    rec.FeatureStarted(-1);
    for (int64_t spins = 0;; ++spins) {
      if (spins == kMaxRunSpins) throw std::runtime_error("a BrewHaul free-spin run never ended");
      meter.UseFreeSpin();
      const int k = freeReels_->Spin(eval, true, rng, s.grid, s.results, counts);
      // _1_SPIN, LEVEL_UP, WILD, before the grid is paid.
      Game::Math::BHSpecialSymbolChain::ApplyCounts(counts.specials[0], counts.specials[1],
                                                    counts.specials[2], meter);
      const std::span<LineResult> results(s.results.data(), static_cast<size_t>(k));
      win = k > 0 ? eval.Calculatepayout(results, bet_) : 0;
      five = k > 0 && Game::Math::IsFiveOfKind(results, wild);
      rec.FreeSpin(win, win, five);
      if (meter.IsFinished()) break;
    }
    rec.Bonus(meter.GetCurrentGainedGC());
  }
  rec.EndRound(true);
}

}  // namespace Game::Slotsim
