/*
 * Simulates paid FiestaParade spins for one bet and reports each to a recorder. The constructor
 * prepares fast reels and a weighted draw for every strip outcome of the base game and of each
 * free-spin option; after that the object is only read, and what changes lives in the Session.
 * BeginSession must come first, because it draws the base strips PlayRounds reads. PlayRounds
 * works in batches and hands over to PlayFeature when scatters unlock a run, which plays it to its
 * end and draws new base strips.
 */
#include "tools/slotsim/FPGame.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace Game::Slotsim {

Game::Math::WeightTable OutcomeDraw(const std::vector<BaseSpin::Outcome>& outcomes) {
  std::vector<Game::Math::WeightTable::Entry> entries;
  for (size_t i = 0; i < outcomes.size(); ++i) {
    // Checked before the cast below, which would otherwise narrow a larger weight to a wrong
    // 32-bit value.
    if (outcomes[i].weight > INT32_MAX)
      throw std::invalid_argument("replacement weights too large");
    entries.push_back({static_cast<int32_t>(i), static_cast<int32_t>(outcomes[i].weight)});
  }
  return Game::Math::WeightTable::Build(entries);
}

std::vector<FastReelSet> FastReelsOf(const std::vector<BaseSpin::Outcome>& outcomes, int rows,
                                     const FastLineWins& wins) {
  std::vector<FastReelSet> fast;
  for (const auto& o : outcomes) fast.emplace_back(o.reels, rows, wins);
  return fast;
}

// wins_ is built from spin_'s evaluator, so spin_ must stay declared before it. The theme is kept
// by pointer and must outlive the game.
FPGame::FPGame(const ThemeMath& theme, int32_t bet, FPOptionChoice choice)
    : theme_(&theme),
      spin_(theme),
      wins_(spin_.Evaluator(), theme.pays),
      bet_(bet),
      choice_(choice) {
  if (!theme.fp) throw std::invalid_argument("FPGame needs FiestaParade's data");
  base_ = spin_.BaseOutcomes();
  baseReels_ = FastReelsOf(base_, theme.rows, wins_);
  for (FastReelSet& reels : baseReels_) reels.IndexHeads(wins_);  // drawn head first
  baseDraw_ = OutcomeDraw(base_);
  for (const StripSet& option : theme.fp->options) {
    options_.push_back(spin_.Outcomes(option, false));
    optionDraws_.push_back(OutcomeDraw(options_.back()));
  }
  // Runs once options_ is complete, since the fast reels need their outcomes to stay in place.
  for (const auto& outcomes : options_)
    optionReels_.push_back(FastReelsOf(outcomes, theme.rows, wins_));
  // PlayFeature indexes the option vectors unchecked, so a bad fixed index has to stop here.
  if (choice_.kind == FPOptionChoice::Kind::Fixed &&
      (choice_.index < 0 || choice_.index >= theme.fp->info.OptionCount())) {
    throw std::invalid_argument("FiestaParade has no option " + std::to_string(choice_.index));
  }
}

void FPGame::BeginSession(Session& s, Game::Math::Rng& rng) const {
  s.baseOutcome = static_cast<size_t>(baseDraw_.Draw(rng));
  s.state = {};
}

int32_t FPGame::ChooseOption(Game::Math::Rng& rng) const {
  const auto& info = theme_->fp->info;
  switch (choice_.kind) {
    case FPOptionChoice::Kind::Fixed:
      return choice_.index;
    case FPOptionChoice::Kind::Mystery:
      return info.DrawMysteryOption(rng);
    case FPOptionChoice::Kind::Default:
      break;
  }
  // With three fixed options the pick is 0 to 3, each equally likely; 3 goes on to the mystery
  // draw.
  const int32_t pick = static_cast<int32_t>(rng.UniformIndex(info.kFixedOptions + 1));
  return pick < info.kFixedOptions ? pick : info.DrawMysteryOption(rng);
}

void FPGame::PlayRounds(Session& s, Game::Math::Rng& rng, RoundRecorder& rec,
                        int64_t rounds) const {
  // The game also draws a replacement map at every spin start but never applies it, so the
  // strips keep the replacement of their last build; the simulator skips that draw.
  std::array<FastReelSet::Head, kBatch> heads;
  std::array<uint16_t, kBatch> busy;
  FastReelSet::Counts counts;
  while (rounds > 0) {
    const int n = static_cast<int>(std::min<int64_t>(kBatch, rounds));
    // Looked up again for each batch, because a run in the last one may have changed baseOutcome.
    const FastReelSet& reels = baseReels_[s.baseOutcome];
    const int listed =
        reels.DrawHeads(wins_, false, rng, 0, nullptr, std::span(heads.data(), n), busy.data());
    // A free-spin run rebuilds the strips: the heads drawn after it are dropped unplayed.
    int played = n;
    int next = 0;  // first round of the batch not yet counted
    for (int k = 0; k < listed; ++k) {
      const int j = busy[k];
      const SpinWin w =
          reels.FinishHead(wins_, false, bet_, rng, heads[j], s.grid, s.results, counts);
      // A listed spin that came to nothing (mostly a lone scatter) stays in the quiet run.
      if (w == SpinWin{}) continue;
      // Needs busy in ascending order. If rounds 5 and 20 of 64 are listed, 5 pays and 20 unlocks
      // a run, this records 5 quiet rounds, then 14; played becomes 21 and the other 43 heads are
      // dropped.
      rec.QuietRounds(j - next, false);
      next = j + 1;
      if (!w.scatterResult) {
        rec.BaseRound(w.win, w.fiveOfKind, false);
        continue;
      }
      rec.BaseSpin(w.win, w.fiveOfKind);
      PlayFeature(s, rng, rec);
      played = next;
      break;
    }
    // A run unlocked by the batch's last round also leaves played at n; the quiet count is then
    // zero.
    if (played == n) rec.QuietRounds(n - next, false);
    rounds -= played;
  }
}

void FPGame::PlayFeature(Session& s, Game::Math::Rng& rng, RoundRecorder& rec) const {
  FastReelSet::Counts counts;
  const int32_t option = ChooseOption(rng);
  s.state.OnFreeSpinUnlocked(option, theme_->fp->info);
  // One strip outcome is drawn for the whole run, retriggers included.
  const FastReelSet& reels = optionReels_[option][optionDraws_[option].Draw(rng)];
  rec.FeatureStarted(option);
  while (true) {
    if (!s.state.StartFreeSpin()) {
      rec.FeatureCapped();
      break;
    }
    const SpinWin w = reels.Spin(wins_, true, bet_, rng, s.grid, s.results, counts);
    rec.FreeSpin(w.win, s.state.AddSpinWin(w.win), w.fiveOfKind);
    // Registered before the finish test, so a retrigger on the last spin still counts.
    if (w.scatterResult) s.state.FreeSpinRecieved();
    if (s.state.IsFinished()) break;
  }
  // Back to the base game: its strips are rebuilt with a new replacement.
  s.state.BackToBaseSpin();
  s.baseOutcome = static_cast<size_t>(baseDraw_.Draw(rng));
  rec.EndRound(true);
}

}  // namespace Game::Slotsim
