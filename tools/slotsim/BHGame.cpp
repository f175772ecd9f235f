/*
 * Simulates paid spins in batches and plays out the free-spin run that a scatter result unlocks.
 * The constructor prepares one reel set for base spins and one for free spins; after that the game
 * object stays constant, and what changes lives in the Session and the RoundRecorder. BeginSession
 * must come before PlayRounds, because PlayFeature dereferences the session's meter.
 */
#include "tools/slotsim/BHGame.h"

#include <algorithm>
#include <stdexcept>

#include "game/slot_engine/data/BrewHaulSymbols.h"

namespace Game::Slotsim {

using Code = Game::SlotEngine::BHSymbolCode;
using Step = Game::Math::BHSpecialSymbolChain::Step;

BHGame::BHGame(const ThemeMath& theme, int32_t bet)
    : theme_(&theme),
      spin_(theme),
      wins_(spin_.Evaluator(), theme.pays),
      bet_(bet),
      chain_(Game::SlotEngine::ToInt(Code::_1_SPIN), Game::SlotEngine::ToInt(Code::LEVEL_UP),
             Game::SlotEngine::ToInt(Code::WILD)) {
  if (!theme.bh) throw std::invalid_argument("BHGame needs BrewHaul's data");
  base_ = spin_.BaseOutcomes().front().reels;
  free_ = spin_.Outcomes(theme.bh->strips, false).front().reels;
  baseReels_.emplace(base_, theme.rows, wins_);
  baseReels_->IndexHeads(wins_);  // drawn head first
  // This order must match the indexes of counts.specials that PlayFeature hands to ApplyCounts.
  freeReels_.emplace(
      free_, theme.rows, wins_,
      FastReelSet::Specials{chain_.CodeOf(Step::OneSpin), chain_.CodeOf(Step::LevelUp),
                            chain_.CodeOf(Step::Wild)});
}

void BHGame::BeginSession(Session& s, Game::Math::Rng&) const {
  // An existing meter is kept, so a session can be begun again without losing it.
  if (!s.meter) s.meter.emplace(theme_->bh->tiers);
}

void BHGame::PlayRounds(Session& s, Game::Math::Rng& rng, RoundRecorder& rec,
                        int64_t rounds) const {
  std::array<FastReelSet::Head, kBatch> heads;
  std::array<uint16_t, kBatch> busy;
  FastReelSet::Counts counts;
  while (rounds > 0) {
    const int n = static_cast<int>(std::min<int64_t>(kBatch, rounds));
    // Draws the heads of the whole batch and lists in busy the rounds that still need finishing.
    // The gaps between them are booked as quiet rounds, which relies on busy being in ascending
    // order. With n = 64 and busy = {3, 10}, that is 3 quiet, round 3, 6 quiet, round 10, then 53
    // quiet: 64 in all.
    const int listed = baseReels_->DrawHeads(wins_, false, rng, 0, nullptr,
                                             std::span(heads.data(), n), busy.data());
    int next = 0;  // first round of the batch not yet counted
    for (int k = 0; k < listed; ++k) {
      const int j = busy[k];
      rec.QuietRounds(j - next, true);
      next = j + 1;
      const SpinWin base =
          baseReels_->FinishHead(wins_, false, bet_, rng, heads[j], s.grid, s.results, counts);
      rec.BaseSpin(base.win, base.fiveOfKind);
      if (base.scatterResult) PlayFeature(s, rng, rec);
      rec.EndRound(true);
    }
    rec.QuietRounds(n - next, true);
    rounds -= n;
  }
}

void BHGame::PlayFeature(Session& s, Game::Math::Rng& rng, RoundRecorder& rec) const {
  FastReelSet::Counts counts;
  Game::Math::BeerMeter& meter = *s.meter;
  meter.Show(Stake());  // the meter's total bet is fixed when the run starts
  rec.FeatureStarted(-1);
  for (int64_t spins = 0;; ++spins) {
    // Checked before the spin is played, so a run of exactly kMaxRunSpins spins may still finish.
    if (spins == kMaxRunSpins) throw std::runtime_error("a BrewHaul free-spin run never ended");
    meter.UseFreeSpin();
    const SpinWin w = freeReels_->Spin(wins_, true, bet_, rng, s.grid, s.results, counts);
    // _1_SPIN, LEVEL_UP, WILD, before the grid is paid.
    Game::Math::BHSpecialSymbolChain::ApplyCounts(counts.specials[0], counts.specials[1],
                                                  counts.specials[2], meter);
    rec.FreeSpin(w.win, w.win, w.fiveOfKind);
    // Tested after the specials are applied, since they act on the meter and so can bear on
    // whether the run is over.
    if (meter.IsFinished()) break;
  }
  rec.Bonus(meter.GetCurrentGainedGC());
}

}  // namespace Game::Slotsim
