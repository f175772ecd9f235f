#include "tools/slotsim/GKGame.h"

#include <algorithm>
#include <stdexcept>

#include "game/slot_engine/data/GrillKingSymbols.h"
#include "tools/slotsim/FPGame.h"

namespace Game::Slotsim {

using Code = Game::SlotEngine::KingGrillSymbolCode;

GKGame::GKGame(const ThemeMath& theme, int32_t bet)
    : theme_(&theme), spin_(theme), wins_(spin_.Evaluator(), theme.pays), bet_(bet) {
  if (!theme.gk) throw std::invalid_argument("GKGame needs GrillKing's data");
  friesOdds_ = theme.gk->extraReel.OddsAt(bet);  // throws for a bet without odds
  base_ = spin_.BaseOutcomes();
  std::vector<const Game::Math::ReelSet*> outcomes;
  for (const auto& o : base_) outcomes.push_back(&o.reels);
  baseReels_.emplace(outcomes, theme.rows, wins_);
  baseReels_->IndexHeads(wins_);  // drawn head first
  baseDraw_ = OutcomeDraw(base_);
  free_ = spin_.Outcomes(theme.gk->strips, true);
  freeDraw_ = OutcomeDraw(free_);
  outcomes.clear();
  for (const auto& o : free_) outcomes.push_back(&o.reels);
  freeReels_.emplace(outcomes, theme.rows, wins_);
}

void GKGame::BeginSession(Session& s, Game::Math::Rng&) const {
  if (!s.burger) {
    s.burger.emplace(theme_->gk->totalItemCount, theme_->gk->rewards,
                     Game::SlotEngine::ToInt(Code::none),
                     Game::SlotEngine::ToInt(Code::JACKPOT_FRIES));
  }
}

void GKGame::PlayRounds(Session& s, Game::Math::Rng& rng, RoundRecorder& rec,
                        int64_t rounds) const {
  std::array<FastReelSet::Head, kBatch> heads;
  std::array<uint16_t, kBatch> busy;
  FastReelSet::Counts counts;
  while (rounds > 0) {
    const int n = static_cast<int>(std::min<int64_t>(kBatch, rounds));
    // Every spin draws the mystery replacement anew.
    const int listed = baseReels_->DrawHeads(wins_, false, rng, 0, &baseDraw_,
                                             std::span(heads.data(), n), busy.data());
    int next = 0;  // first round of the batch not yet counted
    for (int k = 0; k < listed; ++k) {
      const int j = busy[k];
      const SpinWin base =
          baseReels_->FinishHead(wins_, false, bet_, rng, heads[j], s.grid, s.results, counts);
      // Whether a listed spin won is unpredictable: its round is counted without a branch on
      // it, and only a spin that unlocks the run goes the long way.
      rec.QuietRounds(j - next, true);
      next = j + 1;
      if (base.scatterResult) {
        rec.BaseSpin(base.win, base.fiveOfKind);
        PlayFeature(s, rng, rec);
        rec.EndRound(true);
      } else {
        rec.BaseRound(base.win, base.fiveOfKind);
      }
    }
    rec.QuietRounds(n - next, true);
    rounds -= n;
  }
}

void GKGame::PlayFeature(Session& s, Game::Math::Rng& rng, RoundRecorder& rec) const {
  Game::Math::BurgerFeature& burger = *s.burger;
  burger.ResetData();
  s.wilds.Reset(theme_->symbols);  // the run's strips carry the symbol table's wild values
  const Game::Math::ExtraReel& extra = theme_->gk->extraReel;
  rec.FeatureStarted(-1);
  while (true) {
    // The extra reel's outcome changes the run's wild values before the grid is evaluated;
    // the grid is then filled as those changes leave it (see FastReelSet::SpinWithWilds).
    burger.UseFreeSpin();
    const int32_t outcome = extra.Spin(burger.IsJackpotFriesEnabled(), friesOdds_, rng);
    const auto done = burger.OnExtraReelSpinComplete(outcome, s.wilds, s.scratch);
    const int32_t fresh =
        done.kind == Game::Math::BurgerFeature::OutcomeKind::NewIngredient ? outcome : -1;
    const SpinWin w =
        freeReels_->SpinWithWilds(wins_, bet_, freeDraw_, s.wilds, fresh, rng, s.grid, s.results);
    rec.FreeSpin(w.win, w.win, w.fiveOfKind);
    if (burger.IsFinished()) break;
  }
  rec.Bonus(burger.JackpotWon());
}

}  // namespace Game::Slotsim
