/*
 * Builds the JSON object of user properties for analytics, leaving out most texts while they are
 * empty.
 */
#include "game/services/UserProperties.h"

namespace Game::Modules::Analytics {

nlohmann::json UserProperties::ToJson() const {
  nlohmann::json j = nlohmann::json::object();
  auto text = [&j](const char* key, const std::string& value) {
    if (!value.empty()) j[key] = value;
  };
  text("brand_group", brand_group);
  text("product", product);
  text("account_create_date", account_create_date);
  text("player_id", player_id);
  text("user_id", user_id);
  text("login_type", login_type);
  // These bypass the helper, so a zero count, false or an empty appsflyer_id still appears in the
  // result.
  j["is_new_account"] = is_new_account;
  j["days_logged_in_count"] = days_logged_in_count;
  j["days_logged_in_streak"] = days_logged_in_streak;
  j["appsflyer_id"] = appsflyer_id;
  return j;
}

}  // namespace Game::Modules::Analytics
