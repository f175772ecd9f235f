/*
 * Writes the state of a free-spin run as one flat JSON object and reads it back. Two keys differ
 * from their fields: "tier" holds currentTier and "totalBet" holds totalCoins, so a key must be
 * changed on both sides at once.
 */
#include "game/themes/bh/BHRunRecord.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "game/progression/RecordJson.h"

namespace Game::BH {

using Modules::User::CheckedInteger;
using nlohmann::json;

std::string BHRunRecord::ToJsonText() const {
  return json{{"freeSpins", meter.freeSpins}, {"wildCount", meter.wildCount},
              {"level", meter.level},         {"tier", meter.currentTier},
              {"totalBet", meter.totalCoins}, {"won", won}}
      .dump();
}

std::optional<BHRunRecord> BHRunRecord::FromJsonText(const std::string& text) {
  const json j = json::parse(text, nullptr, false);
  if (!j.is_object()) return std::nullopt;
  try {
    BHRunRecord r;
    // A missing key makes at() throw, and the catch below turns that into nothing.
    r.meter.freeSpins = CheckedInteger<int32_t>(j.at("freeSpins"), "freeSpins");
    r.meter.wildCount = CheckedInteger<int32_t>(j.at("wildCount"), "wildCount");
    r.meter.level = CheckedInteger<int32_t>(j.at("level"), "level");
    r.meter.currentTier = CheckedInteger<int32_t>(j.at("tier"), "tier");
    r.meter.totalCoins = CheckedInteger<int64_t>(j.at("totalBet"), "totalBet");
    r.won = CheckedInteger<int64_t>(j.at("won"), "won");
    // A run's winnings start at 0, so a negative sum is no valid record.
    if (r.won < 0) return std::nullopt;
    return r;
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

}  // namespace Game::BH
