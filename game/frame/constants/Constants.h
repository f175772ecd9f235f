#pragma once
#include <string>

namespace Game::GlobalConstants {

// External links and service settings. Every value comes from the deployment settings
// (DeploymentSettings, a file per build) under the name of its accessor; the house-ad links add
// their fixed campaign queries to LUMORA_WEBSITE_URL, and GAME_STORE_URL is the settings'
// GAME_STORE_ADDRESS with "?id=" and the settings' APP_IDENTIFIER.
struct Constants {
  // Terms of service page.
  static std::string TERM_CONDITION_URL();
  // Privacy policy page.
  static std::string PRIVACY_POLICY_URL();
  // The brand's casino website.
  static std::string LUMORA_WEBSITE_URL();
  // Support request form.
  static std::string SUPPORT_URL();
  // Summary of changes to the terms.
  static std::string TERM_CONDITION_KEYCHANGES_URL();
  // Summary of changes to the privacy policy.
  static std::string PRIVACY_POLICY_KEYCHANGES_URL();
  // Industry opt-out page for mobile advertising.
  static std::string MARKETING_CONSENT_WITHDRAWAL_URL();
  // Data-export request page; ends with "userId=", to which the user id is appended.
  static std::string EXPORT_DATA_URL();
  // Account deletion page (empty in every build so far).
  static std::string DELETE_ACCOUNT_URL();
  // Base address of the REST backend (https).
  static std::string REST_API_URL();
  // Base address of the WebSocket backend.
  static std::string SOCKET_URL();
  // Web client id of the social sign-in.
  static std::string GOOGLE_WEBCLIENT_ID();
  // Developer key of the attribution service.
  static std::string APPSFLYER_API_KEY();
  // App id given to the attribution service.
  static std::string APPSFLYER_ANDROID_APP_ID();
  // The app's iOS store id.
  static std::string APPSFLYER_IOS_APP_ID();
  // Key of the product-analytics service.
  static std::string AMPLITUDE_API_KEY();

  // House-ad links to the casino website, one per placement.
  static std::string IN_HOUSE_LEADERBOARD_BANNER_AD_URL();
  static std::string IN_HOUSE_QUESTS_BANNER_AD_URL();
  static std::string IN_HOUSE_DAILY_REWARD_BANNER_AD_URL();
  static std::string IN_HOUSE_DAILY_ADS_BANNER_AD_URL();
  static std::string IN_HOUSE_FACEBOOK_LINK_BANNER_AD_URL();
  static std::string IN_HOUSE_PROFILE_BANNER_AD_URL();
  static std::string IN_HOUSE_REFER_EARN_BANNER_AD_URL();
  static std::string IN_HOUSE_REFERRAL_BANNER_AD_URL();
  static std::string IN_HOUSE_REPLENISH_BANNER_AD_URL();
  static std::string IN_HOUSE_CAROUSSEL_AD_URL();
  static std::string IN_HOUSE_LOBBY_BANNER_AD_URL();

  // The store's app-details page of the running app.
  static std::string GAME_STORE_URL();
};

}  // namespace Game::GlobalConstants
