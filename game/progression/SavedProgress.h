#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/progression/AchievmentProgressData.h"
#include "game/progression/DailyAdWatchData.h"
#include "game/progression/DailyLoginRewardClaimData.h"
#include "game/progression/RecordJson.h"

namespace Game::Modules::User {

// The player's progress: the save file's "savedProgress" and the backend's "userProgress".
struct SavedProgress {
  int64_t gc = 0;
  float xp = 0;  // experience inside the current level
  int32_t userLevel = 0;
  std::string unlockTime;  // when the spin wheel unlocks again, as date-time text
  std::vector<DailyAdWatchData> dailyAdWatchData;
  std::vector<Data::AchievmentProgressData> achievmentsData;
  std::vector<DailyLoginRewardClaimData> dailyLoginRewardClaimData;
  int32_t currentLoggedInDay = 1;  // 1 to 7

  // Days in one login streak.
  static constexpr int32_t kStreakDays = 7;

  // Appends seven ad entries (0 watched) and seven claim entries (unclaimed), day d at index d-1.
  void AddFreshDailySet();

  // The record as JSON text, keys in field order, no whitespace.
  std::string ToJsonText() const;
  // The record in `text`; nullopt when the text is not JSON, not an object, or has a value of
  // the wrong type. Missing keys keep their defaults, unknown keys are ignored.
  static std::optional<SavedProgress> FromJsonText(std::string_view text,
                                                   std::string* error = nullptr);

  bool operator==(const SavedProgress&) const = default;
};

void to_json(RecordJson& j, const SavedProgress& p);
void from_json(const RecordJson& j, SavedProgress& p);

}  // namespace Game::Modules::User
