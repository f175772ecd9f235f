#pragma once

namespace Game::GlobalConstants {

// Names of the progress markers of the long account operations.
struct InitializationTaskConstants {
  static constexpr const char* LOGIN_PROGRESS = "login_progress";
  static constexpr const char* LOGOUT_PROGRESS = "logout_progress";
  static constexpr const char* DELETE_ACCOUNT_PROGRESS = "delete_account_progress";
};

}  // namespace Game::GlobalConstants
