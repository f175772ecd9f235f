/*
 * Holds string constants fixed at compile time, so the struct carries no state and needs no
 * instance.
 */
#pragma once

namespace Game::GlobalConstants {

// Paths of the REST service at REST_API_URL. Nothing calls them: all backend work goes through
// PlayFabManager.
struct RestAPIConstants {
  // These two are bare words without a slash, unlike the "group/action" form of the others.
  static constexpr const char* ACCESS_TOKEN = "accesstoken";
  static constexpr const char* DATA = "data";
  // None of the paths starts with a slash, so whoever joins one to a base address has to supply
  // the separator.
  static constexpr const char* CONFIG_METHOD = "game/config";
  static constexpr const char* FACEBOOK_LOGIN_METHOD = "auth-facebook/login";
  static constexpr const char* APPLE_LOGIN_METHOD = "auth-apple/login";
  static constexpr const char* GOOGLE_LOGIN_METHOD = "auth-google/login";
  static constexpr const char* VERIFY_TOKEN = "user/verifyToken";
  static constexpr const char* LOGOUT = "user/logout";
  static constexpr const char* IN_APP_NOTIFICATION = "user/notifications";
  static constexpr const char* GET_USER_DETAIL = "user/details";
  static constexpr const char* UPDATE_USER_PROGRESS = "user/progress";
  static constexpr const char* UPDATE_DATA = "user/update";
  static constexpr const char* DELETE_ACCOUNT = "user/deleteAccount";
};

}  // namespace Game::GlobalConstants
