#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Game::GK {

// What a GrillKing free spin drew when it started, as the wallet journal keeps it until the spin
// is paid: the main grid's codes and wild values (rows from the top, before the extra reel's new
// ingredient turns its cells wild) and the extra reel's cells in view (from the top; the first
// is the spin's outcome). A run cut short replays that spin on these stops.
struct GKDrawnSpin {
  std::vector<std::vector<int32_t>> codes;
  std::vector<std::vector<int32_t>> wilds;
  std::vector<int32_t> extra;

  std::string ToJsonText() const;
  // Nothing for text that is not such a record: a field missing or of the wrong kind, rows of
  // unequal length, wilds not shaped as the codes, a negative wild value, no extra cell.
  static std::optional<GKDrawnSpin> FromJsonText(const std::string& text);

  bool operator==(const GKDrawnSpin&) const = default;
};

}  // namespace Game::GK
