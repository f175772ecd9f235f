/*
 * Converts the progress record to and from compact JSON text. Equal records must give equal text,
 * because UserDataManager compares two such texts to decide whether an upload is still current.
 */
#include "game/progression/SavedProgress.h"

namespace Game::Modules::User {

// Appends without clearing, so day d lands at index d-1 only when both lists start empty.
void SavedProgress::AddFreshDailySet() {
  for (int32_t day = 1; day <= kStreakDays; ++day) {
    dailyAdWatchData.emplace_back(day, 0);
    dailyLoginRewardClaimData.emplace_back(day, false);
  }
}

std::string SavedProgress::ToJsonText() const {
  return DumpRecord(RecordJson(*this));
}

std::optional<SavedProgress> SavedProgress::FromJsonText(std::string_view text,
                                                         std::string* error) {
  try {
    RecordJson j = RecordJson::parse(text);
    // Without this check, valid JSON such as [] or 5 would pass as a record of defaults, because
    // find() on a non-object finds nothing.
    if (!j.is_object()) {
      if (error) *error = "not a JSON object";
      return std::nullopt;
    }
    return j.get<SavedProgress>();
  } catch (const std::exception& e) {
    if (error) *error = e.what();
    return std::nullopt;
  }
}

void to_json(RecordJson& j, const SavedProgress& p) {
  j = RecordJson::object();
  j["gc"] = p.gc;
  j["xp"] = p.xp;
  j["userLevel"] = p.userLevel;
  j["unlockTime"] = p.unlockTime;
  j["dailyAdWatchData"] = p.dailyAdWatchData;
  j["achievmentsData"] = p.achievmentsData;
  j["dailyLoginRewardClaimData"] = p.dailyLoginRewardClaimData;
  j["currentLoggedInDay"] = p.currentLoggedInDay;
}

void from_json(const RecordJson& j, SavedProgress& p) {
  // Missing keys leave fields untouched, so the target is reset first; otherwise a reused object
  // would keep old values.
  p = SavedProgress();
  ReadIfPresent(j, "gc", p.gc);
  ReadIfPresent(j, "xp", p.xp);
  ReadIfPresent(j, "userLevel", p.userLevel);
  ReadIfPresent(j, "unlockTime", p.unlockTime);
  ReadIfPresent(j, "dailyAdWatchData", p.dailyAdWatchData);
  ReadIfPresent(j, "achievmentsData", p.achievmentsData);
  ReadIfPresent(j, "dailyLoginRewardClaimData", p.dailyLoginRewardClaimData);
  ReadIfPresent(j, "currentLoggedInDay", p.currentLoggedInDay);
}

}  // namespace Game::Modules::User
