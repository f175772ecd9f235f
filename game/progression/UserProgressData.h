#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "game/frame/constants/LoginType.h"
#include "game/progression/RecordJson.h"
#include "game/progression/SavedProgress.h"

namespace Game::Modules::User {

// The whole content of the save file.
struct UserProgressData {
  GlobalConstants::LoginType loginType = GlobalConstants::LoginType::None;
  int32_t userId = 0;
  bool isSynced = false;  // the backend confirmed an upload of exactly this savedProgress
  SavedProgress savedProgress;

  // The record as JSON text, keys in field order, no whitespace.
  std::string ToJsonText() const;
  // The record in `text`; nullopt (and the reason in `error`) when the text is not a JSON object
  // or has a value of the wrong type. Missing keys keep their defaults.
  static std::optional<UserProgressData> FromJsonText(std::string_view text,
                                                      std::string* error = nullptr);

  bool operator==(const UserProgressData&) const = default;
};

void to_json(RecordJson& j, const UserProgressData& d);
void from_json(const RecordJson& j, UserProgressData& d);

}  // namespace Game::Modules::User
