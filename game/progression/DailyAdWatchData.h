#pragma once
#include <cstdint>

#include "game/progression/RecordJson.h"

namespace Game::Modules::User {

// Rewarded ads watched on one day of the login streak.
struct DailyAdWatchData {
  int32_t day = 0;  // 1 to 7
  int32_t watchAdCount = 0;

  DailyAdWatchData() = default;
  DailyAdWatchData(int32_t day, int32_t watchAdCount) : day(day), watchAdCount(watchAdCount) {}
  bool operator==(const DailyAdWatchData&) const = default;
};

void to_json(RecordJson& j, const DailyAdWatchData& d);
void from_json(const RecordJson& j, DailyAdWatchData& d);

}  // namespace Game::Modules::User
