#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "game/math/Grid.h"
#include "game/math/LineEvaluator.h"
#include "game/math/ReelSet.h"
#include "game/math/Rng.h"
#include "game/math/SpinEvaluator.h"

namespace Game::Slotsim {

// A ReelSet with what the candidate filter and the scatter count need kept per stop, so a spin
// that cannot win is known from its stops alone and its grid is never filled. Grids that may win
// go through the same SpinEvaluator as the game.
class FastReelSet {
 public:
  // Up to three more codes counted per stop (BrewHaul's special symbols).
  using Specials = std::array<int32_t, 3>;

  struct Stop {
    Game::Math::WindowSummary summary;
    std::array<Game::Math::Cell, 3> cells{};  // the window, top down
    uint8_t scatters = 0;
    std::array<uint8_t, 3> specials{};
  };

  // What a spin counted on the whole grid.
  struct Counts {
    int scatters = 0;
    std::array<int, 3> specials{};
  };

  // `reels` must outlive this object.
  FastReelSet(const Game::Math::ReelSet& reels, int rows, int32_t scatterCode,
              Specials specials = {-1, -1, -1});

  const Game::Math::ReelSet& Reels() const { return *reels_; }

  // One spin: a uniform stop per reel, then evaluation when the stops can win. Returns the
  // number of results written to `out` (0 for a grid that wins nothing and holds fewer than 3
  // scatters, whose cells are then left unfilled). `counts` receives the grid's counts.
  int Spin(const Game::Math::SpinEvaluator& eval, bool freeSpins, Game::Math::Rng& rng,
           Game::Math::Grid& grid, Game::Math::SpinEvaluator::Results out, Counts& counts) const;

  // Fills the grid with the windows at `stops`.
  void Fill(std::span<const Stop* const> stops, Game::Math::Grid& grid) const {
    for (size_t r = 0; r < stops.size(); ++r) {
      for (int row = 0; row < rows_; ++row) grid.At(row, static_cast<int>(r)) = stops[r]->cells[row];
    }
  }

  int Length(int reel) const { return static_cast<int>(stops_[static_cast<size_t>(reel)].size()); }
  // The stop at offset `offset` of `reel`.
  const Stop& At(int reel, int offset) const {
    return stops_[static_cast<size_t>(reel)][static_cast<size_t>(offset)];
  }

  // A uniform index below n from 32 random bits, by Lemire's multiply-and-shift; the rare biased
  // values are redrawn.
  static uint32_t Bounded(uint32_t x, uint32_t n, Game::Math::Rng& rng) {
    uint64_t m = uint64_t{x} * n;
    if (static_cast<uint32_t>(m) < n) {
      const uint32_t threshold = (0u - n) % n;
      while (static_cast<uint32_t>(m) < threshold) m = (rng.Next() >> 32) * n;
    }
    return static_cast<uint32_t>(m >> 32);
  }

 private:
  const Game::Math::ReelSet* reels_;
  int rows_;
  std::vector<std::vector<Stop>> stops_;  // per reel, by stop offset
  std::array<uint32_t, Game::Math::kMaxReels> lengths_{};
};

}  // namespace Game::Slotsim
