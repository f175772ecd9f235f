#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "game/math/Grid.h"
#include "game/math/LineResult.h"
#include "game/math/ReelSet.h"
#include "game/math/SpinEvaluator.h"
#include "tools/slotsim/Theme.h"

namespace Game::Slotsim {

// One theme's spin evaluation and payout as its game class does them, on the math's types.
class BaseSpin {
 public:
  static constexpr int kMaxResults = Game::Math::SpinEvaluator::kMaxResults;

  // `theme` must outlive this object.
  explicit BaseSpin(const ThemeMath& theme);

  const ThemeMath& Theme() const { return *theme_; }
  const Game::Math::SpinEvaluator& Evaluator() const { return evaluator_; }

  // Line wins with the theme's ignore list, then the scatter result (3 or more anywhere) when
  // the theme builds one in this mode. Writes into out; returns the count.
  int Evaluate(const Game::Math::Grid& grid, bool freeSpins,
               std::span<Game::Math::LineResult, kMaxResults> out) const {
    return evaluator_.CalCulateBaseSpinResult(grid, freeSpins, out);
  }

  // Pays evaluated results at `bet` per line; FiestaParade's scatter is never paid.
  int32_t Pay(std::span<Game::Math::LineResult> results, int32_t bet) const {
    return evaluator_.Calculatepayout(results, bet);
  }

  // Every replacement outcome of a strip set with its probability and integer weight, each as
  // the reels it gives (one outcome of weight 1 when there is no placeholder). With
  // `perSpinReplacement` the replaced cells carry no wild value, as a per-spin replacement
  // leaves them.
  struct Outcome {
    double probability;
    uint64_t weight;
    Game::Math::ReelSet reels;
  };
  std::vector<Outcome> Outcomes(const StripSet& set, bool perSpinReplacement) const;
  // The base game's outcomes.
  std::vector<Outcome> BaseOutcomes() const {
    return Outcomes({theme_->strips, theme_->placeholders}, theme_->spec->perSpinReplacement);
  }

 private:
  const ThemeMath* theme_;
  Game::Math::SpinEvaluator evaluator_;
};

}  // namespace Game::Slotsim
