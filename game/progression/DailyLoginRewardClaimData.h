#pragma once
#include <cstdint>

#include "game/progression/RecordJson.h"

namespace Game::Modules::User {

// Whether the login reward of one streak day was claimed.
struct DailyLoginRewardClaimData {
  int32_t day = 0;  // 1 to 7
  bool isClaimed = false;

  DailyLoginRewardClaimData() = default;
  DailyLoginRewardClaimData(int32_t day, bool isClaimed) : day(day), isClaimed(isClaimed) {}
  bool operator==(const DailyLoginRewardClaimData&) const = default;
};

void to_json(RecordJson& j, const DailyLoginRewardClaimData& d);
void from_json(const RecordJson& j, DailyLoginRewardClaimData& d);

}  // namespace Game::Modules::User
