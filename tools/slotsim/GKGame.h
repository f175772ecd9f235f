#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "game/math/BurgerFeature.h"
#include "game/math/Grid.h"
#include "game/math/LineResult.h"
#include "game/math/Rng.h"
#include "game/math/WeightTable.h"
#include "game/math/WildValueTable.h"
#include "tools/slotsim/BaseSpin.h"
#include "tools/slotsim/FastReelSet.h"
#include "tools/slotsim/RunTotals.h"

namespace Game::Slotsim {

// GrillKing played as the game does at a fixed bet: base spins with a new mystery replacement
// each spin, and the free-spin run with its extra reel, ingredients, rewards, wild values and the
// jackpot of a complete burger.
class GKGame {
 public:
  struct Session {
    std::optional<Game::Math::BurgerFeature> burger;
    Game::Math::WildValueTable wilds;
    Game::Math::Grid grid{3, 5};
    Game::Math::Grid scratch{3, 5};  // stays empty: the run's wild changes go to `wilds` first
    std::array<Game::Math::LineResult, BaseSpin::kMaxResults> results;
  };

  // Throws std::out_of_range for a bet without fries odds.
  GKGame(const ThemeMath& theme, int32_t bet);

  int64_t Stake() const { return spin_.Evaluator().TotalBet(bet_); }
  void BeginSession(Session& s, Game::Math::Rng& rng) const;
  // `rounds` paid spins, each with the free-spin run it unlocks; base spins are drawn ahead in
  // batches (their first reels and their mystery replacement).
  void PlayRounds(Session& s, Game::Math::Rng& rng, RoundRecorder& rec, int64_t rounds) const;

 private:
  static constexpr int kBatch = 64;

  void PlayFeature(Session& s, Game::Math::Rng& rng, RoundRecorder& rec) const;
  const ThemeMath* theme_;
  BaseSpin spin_;
  FastLineWins wins_;
  int32_t bet_;
  std::vector<BaseSpin::Outcome> base_;
  std::optional<FastReelSet> baseReels_;  // every mystery outcome in one
  Game::Math::WeightTable baseDraw_;
  std::vector<BaseSpin::Outcome> free_;
  std::optional<FastReelSet> freeReels_;
  Game::Math::WeightTable freeDraw_;
  std::vector<float> friesOdds_;  // at this bet, per possibility
};

}  // namespace Game::Slotsim
