#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "game/math/Grid.h"
#include "game/math/LineEvaluator.h"
#include "game/math/LineResult.h"
#include "game/math/ReelSet.h"
#include "tools/slotsim/Theme.h"

namespace Game::Slotsim {

// One theme's spin evaluation and payout as its game class does them, on the math's types.
class BaseSpin {
 public:
  static constexpr int kMaxResults = 64;

  // `theme` must outlive this object.
  explicit BaseSpin(const ThemeMath& theme);

  const ThemeMath& Theme() const { return *theme_; }

  // Line wins with the theme's ignore list, then the scatter result (3 or more anywhere) when
  // the theme builds one in this mode. Writes into out; returns the count.
  int Evaluate(const Game::Math::Grid& grid, bool freeSpins,
               std::span<Game::Math::LineResult, kMaxResults> out) const;

  // Pays evaluated results at `bet` per line; FiestaParade's scatter is never paid.
  int32_t Pay(std::span<Game::Math::LineResult> results, int32_t bet) const;

  // Every replacement outcome of the base game with its probability, each as the reels it
  // gives (one outcome with probability 1 when the theme has no placeholder).
  struct Outcome {
    double probability;
    Game::Math::ReelSet reels;
  };
  std::vector<Outcome> BaseOutcomes() const;

 private:
  const ThemeMath* theme_;
  Game::Math::LineEvaluator evaluator_;
  Game::Math::CodeSet ignoreBase_;
  Game::Math::CodeSet ignoreFree_;
};

}  // namespace Game::Slotsim
