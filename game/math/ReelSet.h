#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "game/math/Grid.h"
#include "game/math/ReelStrip.h"
#include "game/math/ReplacementMap.h"
#include "game/math/Rng.h"
#include "game/math/SymbolTable.h"

namespace Game::Math {

// The strips of all reels, left to right, and the spin draw over them: each reel draws its own
// stop offset, independently of the others, and shows the window at that offset.
class ReelSet {
 public:
  ReelSet() = default;
  explicit ReelSet(std::vector<ReelStrip> reels) : reels_(std::move(reels)) {}
  // Builds every reel's strip from authored codes with one replacement map.
  static ReelSet Build(std::span<const std::vector<int32_t>> strips, const ReplacementMap& map,
                       const SymbolTable& symbols);

  int Reels() const { return static_cast<int>(reels_.size()); }
  const ReelStrip& Reel(int reel) const { return reels_[reel]; }

  // Applies a replacement to every reel's matching placeholder positions.
  void ChangeReplacableIcons(int32_t originalCode, Cell replacement);

  // One stop offset per reel, in reel order, each uniform over that reel's strip.
  void DrawStops(Rng& rng, std::span<int> stops) const {
    for (size_t r = 0; r < reels_.size(); ++r) stops[r] = reels_[r].DrawStop(rng);
  }
  // The grid the reels show at `stops`, `rows` visible rows per reel.
  void FillGrid(std::span<const int> stops, int rows, Grid& grid) const;

 private:
  std::vector<ReelStrip> reels_;
};

}  // namespace Game::Math
