#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "game/math/FPFreeSpinState.h"
#include "game/math/Grid.h"
#include "game/math/LineResult.h"
#include "game/math/Rng.h"
#include "game/math/WeightTable.h"
#include "tools/slotsim/BaseSpin.h"
#include "tools/slotsim/FastReelSet.h"
#include "tools/slotsim/RunTotals.h"

namespace Game::Slotsim {

// How the simulated player picks a FiestaParade option.
struct FPOptionChoice {
  enum class Kind { Default, Fixed, Mystery };
  // Default: uniformly among the three fixed options and the mystery, which then draws its
  // outcome. Fixed: always `index` (a mystery outcome when 3 or above). Mystery: always the
  // mystery.
  Kind kind = Kind::Default;
  int32_t index = 0;
};

// FiestaParade played as the game does at a fixed bet: base spins on strips whose stack
// replacement holds until a free-spin run ends, and the run with its option, multiplier,
// retriggers and cap. Immutable; a Session holds one player's state.
class FPGame {
 public:
  struct Session {
    size_t baseOutcome = 0;
    Game::Math::FPFreeSpinState state;
    Game::Math::Grid grid{3, 5};
    std::array<Game::Math::LineResult, BaseSpin::kMaxResults> results;
  };

  // Throws std::invalid_argument for a fixed option the data has no entry for.
  FPGame(const ThemeMath& theme, int32_t bet, FPOptionChoice choice);

  int64_t Stake() const { return spin_.Evaluator().TotalBet(bet_); }
  // The scene loads: base strips are built with a fresh replacement.
  void BeginSession(Session& s, Game::Math::Rng& rng) const;
  // `rounds` paid spins, each with the free-spin run it unlocks. Base spins are drawn ahead in
  // batches (their first reels); a batch is cut where a run rebuilds the strips.
  void PlayRounds(Session& s, Game::Math::Rng& rng, RoundRecorder& rec, int64_t rounds) const;

 private:
  static constexpr int kBatch = 64;

  // The free-spin run a base spin unlocked, and the way back to the base game.
  void PlayFeature(Session& s, Game::Math::Rng& rng, RoundRecorder& rec) const;
  int32_t ChooseOption(Game::Math::Rng& rng) const;

  const ThemeMath* theme_;
  BaseSpin spin_;
  FastLineWins wins_;
  int32_t bet_;
  FPOptionChoice choice_;
  std::vector<BaseSpin::Outcome> base_;
  std::vector<FastReelSet> baseReels_;
  Game::Math::WeightTable baseDraw_;  // outcome index by weight
  std::vector<std::vector<BaseSpin::Outcome>> options_;
  std::vector<std::vector<FastReelSet>> optionReels_;
  std::vector<Game::Math::WeightTable> optionDraws_;
};

// A weighted draw over outcome indexes.
Game::Math::WeightTable OutcomeDraw(const std::vector<BaseSpin::Outcome>& outcomes);
// The fast reels of each outcome (the outcomes must stay where they are).
std::vector<FastReelSet> FastReelsOf(const std::vector<BaseSpin::Outcome>& outcomes, int rows,
                                     const FastLineWins& wins);

}  // namespace Game::Slotsim
