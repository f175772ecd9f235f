/*
 * Maps one day's claim flag to and from JSON, starting from defaults on reading so an absent flag
 * means not claimed.
 */
#include "game/progression/DailyLoginRewardClaimData.h"

namespace Game::Modules::User {

void to_json(RecordJson& j, const DailyLoginRewardClaimData& d) {
  j = RecordJson::object();
  j["day"] = d.day;
  j["isClaimed"] = d.isClaimed;
}

void from_json(const RecordJson& j, DailyLoginRewardClaimData& d) {
  d = DailyLoginRewardClaimData();
  ReadIfPresent(j, "day", d.day);
  ReadIfPresent(j, "isClaimed", d.isClaimed);
}

}  // namespace Game::Modules::User
