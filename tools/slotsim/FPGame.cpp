#include "tools/slotsim/FPGame.h"

#include <stdexcept>
#include <string>

#include "game/math/WinTier.h"

namespace Game::Slotsim {

using Game::Math::LineResult;

Game::Math::WeightTable OutcomeDraw(const std::vector<BaseSpin::Outcome>& outcomes) {
  std::vector<Game::Math::WeightTable::Entry> entries;
  for (size_t i = 0; i < outcomes.size(); ++i) {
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

FPGame::FPGame(const ThemeMath& theme, int32_t bet, FPOptionChoice choice)
    : theme_(&theme),
      spin_(theme),
      wins_(spin_.Evaluator(), theme.pays),
      bet_(bet),
      choice_(choice) {
  if (!theme.fp) throw std::invalid_argument("FPGame needs FiestaParade's data");
  base_ = spin_.BaseOutcomes();
  baseReels_ = FastReelsOf(base_, theme.rows, wins_);
  baseDraw_ = OutcomeDraw(base_);
  for (const StripSet& option : theme.fp->options) {
    options_.push_back(spin_.Outcomes(option, false));
    optionDraws_.push_back(OutcomeDraw(options_.back()));
  }
  for (const auto& outcomes : options_)
    optionReels_.push_back(FastReelsOf(outcomes, theme.rows, wins_));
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
  const int32_t pick = static_cast<int32_t>(rng.UniformIndex(info.kFixedOptions + 1));
  return pick < info.kFixedOptions ? pick : info.DrawMysteryOption(rng);
}

void FPGame::PlayRound(Session& s, Game::Math::Rng& rng, RoundRecorder& rec) const {
  FastReelSet::Counts counts;
  // Returns true when the grid holds 3 or more scatters (its scatter result is built).
  auto spin = [&](const FastReelSet& reels, bool freeSpins, int32_t& win, bool& five) {
    const SpinWin w = reels.Spin(wins_, freeSpins, bet_, rng, s.grid, s.results, counts);
    win = w.win;
    five = w.fiveOfKind;
    return w.scatterResult;
  };

  // The game also draws a replacement map at every spin start but never applies it, so the
  // strips keep the replacement of their last build; the simulator skips that draw.
  int32_t win = 0;
  bool five = false;
  const bool unlocked = spin(baseReels_[s.baseOutcome], false, win, five);
  rec.BaseSpin(win, five);
  if (!unlocked) {
    rec.EndRound(false);
    return;
  }

  const int32_t option = ChooseOption(rng);
  s.state.OnFreeSpinUnlocked(option, theme_->fp->info);
  const FastReelSet& reels = optionReels_[option][optionDraws_[option].Draw(rng)];
  rec.FeatureStarted(option);
  while (true) {
    if (!s.state.StartFreeSpin()) {
      rec.FeatureCapped();
      break;
    }
    const bool retrigger = spin(reels, true, win, five);
    rec.FreeSpin(win, s.state.AddSpinWin(win), five);
    if (retrigger) s.state.FreeSpinRecieved();
    if (s.state.IsFinished()) break;
  }
  // Back to the base game: its strips are rebuilt with a new replacement.
  s.state.BackToBaseSpin();
  s.baseOutcome = static_cast<size_t>(baseDraw_.Draw(rng));
  rec.EndRound(true);
}

}  // namespace Game::Slotsim
