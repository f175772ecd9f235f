/*
 * Writes a run's state as a JSON object and reads it back under the same five keys, which must
 * stay equal on both sides. Reading fills a local state and hands it out only when the checks have
 * passed; a missing key makes at() throw, which ends as an empty optional.
 */
#include "game/themes/gk/GKRunState.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "game/progression/RecordJson.h"

namespace Game::GK {

using Modules::User::CheckedInteger;
using nlohmann::json;

std::string GKRunState::ToJsonText() const {
  return json{{"freeSpinLeft", freeSpinLeft},
              {"itemscollected", itemscollected},
              {"isJackpotFriesAvailable", isJackpotFriesAvailable},
              {"current_WildX", current_WildX},
              {"totalFreeSpinEarnedGC", totalFreeSpinEarnedGC}}
      .dump();
}

std::optional<GKRunState> GKRunState::FromJsonText(const std::string& text) {
  // With exceptions off, broken text parses to a discarded value, which the object test turns
  // away.
  const json j = json::parse(text, nullptr, false);
  if (!j.is_object()) return std::nullopt;
  try {
    GKRunState state;
    state.freeSpinLeft = CheckedInteger<int32_t>(j.at("freeSpinLeft"), "freeSpinLeft");
    const json& items = j.at("itemscollected");
    if (!items.is_array()) return std::nullopt;
    for (const json& item : items)
      state.itemscollected.push_back(CheckedInteger<int32_t>(item, "itemscollected"));
    const json& fries = j.at("isJackpotFriesAvailable");
    if (!fries.is_boolean()) return std::nullopt;
    state.isJackpotFriesAvailable = fries.get<bool>();
    state.current_WildX = CheckedInteger<int32_t>(j.at("current_WildX"), "current_WildX");
    state.totalFreeSpinEarnedGC =
        CheckedInteger<int64_t>(j.at("totalFreeSpinEarnedGC"), "totalFreeSpinEarnedGC");
    // Zero passes, as for a run without a line win so far.
    if (state.totalFreeSpinEarnedGC < 0) return std::nullopt;
    return state;
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

}  // namespace Game::GK
