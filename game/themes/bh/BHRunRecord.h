#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "game/math/BeerMeter.h"

namespace Game::BH {

// What the wallet journal keeps of a BrewHaul free-spin run in play: the beer meter and the
// line wins paid so far, as the run stood after the last free spin it paid.
struct BHRunRecord {
  Game::Math::BeerMeter::State meter;
  int64_t won = 0;  // the run's free-spin line wins so far

  bool operator==(const BHRunRecord&) const = default;

  // The record as JSON text.
  std::string ToJsonText() const;
  // The record in `text`; nothing when it is not one (not JSON, a field missing or of the
  // wrong type or size).
  static std::optional<BHRunRecord> FromJsonText(const std::string& text);
};

}  // namespace Game::BH
