/*
 * Maps one day's ad count to and from JSON, starting from defaults on reading so absent keys leave
 * no old values.
 */
#include "game/progression/DailyAdWatchData.h"

namespace Game::Modules::User {

void to_json(RecordJson& j, const DailyAdWatchData& d) {
  j = RecordJson::object();
  j["day"] = d.day;
  j["watchAdCount"] = d.watchAdCount;
}

void from_json(const RecordJson& j, DailyAdWatchData& d) {
  d = DailyAdWatchData();
  ReadIfPresent(j, "day", d.day);
  ReadIfPresent(j, "watchAdCount", d.watchAdCount);
}

}  // namespace Game::Modules::User
