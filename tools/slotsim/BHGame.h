#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "game/math/BHSpecialSymbolChain.h"
#include "game/math/BeerMeter.h"
#include "game/math/Grid.h"
#include "game/math/LineResult.h"
#include "game/math/Rng.h"
#include "tools/slotsim/BaseSpin.h"
#include "tools/slotsim/FastReelSet.h"
#include "tools/slotsim/RunTotals.h"

namespace Game::Slotsim {

// BrewHaul played as the game does at a fixed bet: base spins, and the free-spin run with its
// special-symbol steps on every grid and the beer meter's pay at the end.
class BHGame {
 public:
  // A run longer than this is taken for data that never lets it end.
  static constexpr int64_t kMaxRunSpins = 1000000;

  struct Session {
    std::optional<Game::Math::BeerMeter> meter;
    Game::Math::Grid grid{3, 5};
    std::array<Game::Math::LineResult, BaseSpin::kMaxResults> results;
  };

  BHGame(const ThemeMath& theme, int32_t bet);

  int64_t Stake() const { return spin_.Evaluator().TotalBet(bet_); }
  void BeginSession(Session& s, Game::Math::Rng& rng) const;
  // `rounds` paid spins, each with the free-spin run it unlocks; base spins are drawn ahead in
  // batches (their first reels). Throws std::runtime_error for a run that does not end.
  void PlayRounds(Session& s, Game::Math::Rng& rng, RoundRecorder& rec, int64_t rounds) const;

 private:
  static constexpr int kBatch = 64;

  void PlayFeature(Session& s, Game::Math::Rng& rng, RoundRecorder& rec) const;
  const ThemeMath* theme_;
  BaseSpin spin_;
  FastLineWins wins_;
  int32_t bet_;
  Game::Math::BHSpecialSymbolChain chain_;
  Game::Math::ReelSet base_;
  Game::Math::ReelSet free_;
  std::optional<FastReelSet> baseReels_;
  std::optional<FastReelSet> freeReels_;
};

}  // namespace Game::Slotsim
