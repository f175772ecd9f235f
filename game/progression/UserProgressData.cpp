/*
 * Converts the save record to and from JSON text, with to_json and from_json as the hooks the JSON
 * type calls. Parse and type errors end in FromJsonText as nullopt with a reason, not as an
 * exception.
 */
#include "game/progression/UserProgressData.h"

namespace Game::Modules::User {

std::string UserProgressData::ToJsonText() const {
  return DumpRecord(RecordJson(*this));
}

std::optional<UserProgressData> UserProgressData::FromJsonText(std::string_view text,
                                                               std::string* error) {
  try {
    RecordJson j = RecordJson::parse(text);
    // Text such as [1] is valid JSON and parses without throwing, so it needs its own test.
    if (!j.is_object()) {
      if (error) *error = "not a JSON object";
      return std::nullopt;
    }
    return j.get<UserProgressData>();
  } catch (const std::exception& e) {
    if (error) *error = e.what();
    return std::nullopt;
  }
}

void to_json(RecordJson& j, const UserProgressData& d) {
  j = RecordJson::object();
  j["loginType"] = static_cast<uint16_t>(d.loginType);
  j["userId"] = d.userId;
  j["isSynced"] = d.isSynced;
  j["savedProgress"] = d.savedProgress;
}

void from_json(const RecordJson& j, UserProgressData& d) {
  // Clears a reused target, so keys missing from the JSON cannot leave old values behind.
  d = UserProgressData();
  uint16_t loginType = 0;
  ReadIfPresent(j, "loginType", loginType);
  d.loginType = static_cast<GlobalConstants::LoginType>(loginType);
  ReadIfPresent(j, "userId", d.userId);
  ReadIfPresent(j, "isSynced", d.isSynced);
  ReadIfPresent(j, "savedProgress", d.savedProgress);
}

}  // namespace Game::Modules::User
