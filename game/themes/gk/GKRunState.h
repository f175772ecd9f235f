#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Game::GK {

// What a GrillKing free-spin run is after a paid spin, as the wallet journal keeps it: the
// burger (spins left, the ingredients in the order they came, the fries, the last reward's wild
// value) and the run's line wins so far. The wild values follow from the ingredients.
struct GKRunState {
  int32_t freeSpinLeft = 0;
  std::vector<int32_t> itemscollected;
  bool isJackpotFriesAvailable = false;
  int32_t current_WildX = 1;
  int64_t totalFreeSpinEarnedGC = 0;

  std::string ToJsonText() const;
  // Nothing for text that is not such a record (a field missing, of the wrong kind or out of
  // range).
  static std::optional<GKRunState> FromJsonText(const std::string& text);

  bool operator==(const GKRunState&) const = default;
};

}  // namespace Game::GK
