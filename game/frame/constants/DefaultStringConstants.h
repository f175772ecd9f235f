/*
 * Holds login and logout status texts as compile-time C string pointers; compare them by content,
 * since equal text elsewhere may sit at another address.
 */
#pragma once

namespace Game::GlobalConstants {

// Fixed status texts of login and logout.
struct DefaultStringConstants {
  static constexpr const char* LOGIN_FAILED = "Login Failed";
  static constexpr const char* LOGIN_SUCCESS = "Login Success";
  static constexpr const char* LOGOUT_FAILED = "Logout Failed";
  static constexpr const char* LOGOUT_SUCCESS = "Logout Success";
  static constexpr const char* USER_CANCELLED = "User Cancelled";
  static constexpr const char* NO_PREVIOUS_LOGIN = "No Previous Login";
  static constexpr const char* DUPLICATE_LOGIN_FOUND = "Duplicate Login found";
};

}  // namespace Game::GlobalConstants
