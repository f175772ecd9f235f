/*
 * Converts the player record between JSON and its struct. Reading is tolerant: the Read overloads,
 * chosen by the field's type, assign only when the key exists with a matching type, so bad input
 * yields defaults instead of an exception. Both directions list the keys by hand, so a new field
 * must be added to each.
 */
#include "game/backend/data/UserData.h"

namespace Game::Networking::PlayFab::Data {
namespace {

void Read(const nlohmann::json& j, const char* key, std::string& field) {
  if (auto it = j.find(key); it != j.end() && it->is_string()) field = it->get<std::string>();
}
void Read(const nlohmann::json& j, const char* key, bool& field) {
  if (auto it = j.find(key); it != j.end() && it->is_boolean()) field = it->get<bool>();
}
// Text such as "3" and a floating-point 3.0 both fail the integer test and leave the field
// unchanged.
void Read(const nlohmann::json& j, const char* key, int32_t& field) {
  if (auto it = j.find(key); it != j.end() && it->is_number_integer()) field = it->get<int32_t>();
}

}  // namespace

UserData UserData::FromJson(const nlohmann::json& input) {
  nlohmann::json j = input;
  // With exceptions turned off, malformed text parses to a discarded value, which the object test
  // below rejects, so an untouched record is returned.
  if (j.is_string()) j = nlohmann::json::parse(j.get<std::string>(), nullptr, false);
  UserData d;
  if (!j.is_object()) return d;
  Read(j, "userName", d.userName);
  Read(j, "userCode", d.userCode);
  Read(j, "referralCode", d.referralCode);
  Read(j, "emailId", d.emailId);
  Read(j, "facebook_id", d.facebook_id);
  Read(j, "account_created_time", d.account_created_time);
  Read(j, "acceptedTncVersion", d.acceptedTncVersion);
  Read(j, "acceptedMarketingVersion", d.acceptedMarketingVersion);
  Read(j, "hasOptInToMarketing", d.hasOptInToMarketing);
  Read(j, "acceptedPrivacyPolicyVersion", d.acceptedPrivacyPolicyVersion);
  Read(j, "days_logged_in_count", d.days_logged_in_count);
  Read(j, "days_logged_in_streak", d.days_logged_in_streak);
  Read(j, "lastLoginDate", d.lastLoginDate);
  Read(j, "referralReward", d.referralReward);
  return d;
}

// The ordered JSON type keeps this insertion order; the plain one would sort the keys.
nlohmann::ordered_json UserData::ToJson() const {
  return {{"userName", userName},
          {"userCode", userCode},
          {"referralCode", referralCode},
          {"emailId", emailId},
          {"facebook_id", facebook_id},
          {"account_created_time", account_created_time},
          {"acceptedTncVersion", acceptedTncVersion},
          {"acceptedMarketingVersion", acceptedMarketingVersion},
          {"hasOptInToMarketing", hasOptInToMarketing},
          {"acceptedPrivacyPolicyVersion", acceptedPrivacyPolicyVersion},
          {"days_logged_in_count", days_logged_in_count},
          {"days_logged_in_streak", days_logged_in_streak},
          {"lastLoginDate", lastLoginDate},
          {"referralReward", referralReward}};
}

}  // namespace Game::Networking::PlayFab::Data
