#include "game/themes/bh/BHRunRecord.h"

#include <limits>
#include <nlohmann/json.hpp>

namespace Game::BH {

using nlohmann::json;

namespace {
// A whole number of type T at `key`, or nothing.
template <class T>
std::optional<T> Whole(const json& j, const char* key) {
  const auto it = j.find(key);
  if (it == j.end() || !it->is_number_integer()) return std::nullopt;
  if (it->is_number_unsigned()) {
    const auto v = it->get<uint64_t>();
    if (v > static_cast<uint64_t>(std::numeric_limits<T>::max())) return std::nullopt;
    return static_cast<T>(v);
  }
  const auto v = it->get<int64_t>();
  if (v < std::numeric_limits<T>::min() || v > std::numeric_limits<T>::max()) return std::nullopt;
  return static_cast<T>(v);
}
}  // namespace

std::string BHRunRecord::ToJsonText() const {
  return json{{"freeSpins", meter.freeSpins}, {"wildCount", meter.wildCount},
              {"level", meter.level},         {"tier", meter.currentTier},
              {"totalBet", meter.totalCoins}, {"won", won}}
      .dump();
}

std::optional<BHRunRecord> BHRunRecord::FromJsonText(const std::string& text) {
  const json j = json::parse(text, nullptr, false);
  if (!j.is_object()) return std::nullopt;
  const auto spins = Whole<int32_t>(j, "freeSpins");
  const auto wilds = Whole<int32_t>(j, "wildCount");
  const auto level = Whole<int32_t>(j, "level");
  const auto tier = Whole<int32_t>(j, "tier");
  const auto bet = Whole<int64_t>(j, "totalBet");
  const auto won = Whole<int64_t>(j, "won");
  if (!spins || !wilds || !level || !tier || !bet || !won || *won < 0) return std::nullopt;
  return BHRunRecord{{*spins, *wilds, *level, *tier, *bet}, *won};
}

}  // namespace Game::BH
