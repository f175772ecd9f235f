#pragma once
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

namespace Game::Modules::Analytics {

// The user properties set on the product-analytics SDK before each event.
struct UserProperties {
  std::string brand_group;
  std::string product;
  bool is_new_account = false;
  int32_t days_logged_in_count = 0;
  int32_t days_logged_in_streak = 0;
  std::string account_create_date;
  std::string player_id;
  std::string user_id;
  std::string login_type;
  std::string appsflyer_id;

  // The properties as sent: the texts brand_group, product, account_create_date, player_id,
  // user_id and login_type only when not empty; the account fields and appsflyer_id always.
  nlohmann::json ToJson() const;
};

}  // namespace Game::Modules::Analytics
