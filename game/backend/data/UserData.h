#pragma once
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

namespace Game::Networking::PlayFab::Data {

// The player record that the server functions "createNewUser" and "handleLogin" return.
struct UserData {
  std::string userName;
  std::string userCode;
  std::string referralCode;
  std::string emailId;
  std::string facebook_id;
  std::string account_created_time;
  std::string acceptedTncVersion;
  std::string acceptedMarketingVersion;
  bool hasOptInToMarketing = false;
  std::string acceptedPrivacyPolicyVersion;
  int32_t days_logged_in_count = 0;
  int32_t days_logged_in_streak = 0;
  std::string lastLoginDate;
  int32_t referralReward = 0;

  // The record in `j`: each key fills the field of the same name; a missing key, or one holding
  // a value of another type, leaves the field at its default. `j` may also be JSON text.
  static UserData FromJson(const nlohmann::json& j);
  // The record with its field names as keys, in field order.
  nlohmann::ordered_json ToJson() const;

  bool operator==(const UserData&) const = default;
};

}  // namespace Game::Networking::PlayFab::Data
