/*
 * Builds links and service values on demand from the deployment settings, keeping no copy, so a
 * later DeploymentSettings::Load shows in the next call. Plain settings come from a macro that
 * writes one accessor per key, while ad links join the website address with a campaign query and
 * the store link joins two settings. A missing setting reads as empty text, so an accessor returns
 * what is left of its link instead of failing.
 */
#include "game/frame/constants/Constants.h"

#include "game/frame/constants/DeploymentSettings.h"

namespace Game::GlobalConstants {
namespace {

constexpr const char* kHouseCampaign =
    "?utm_source=LumoraMini&utm_medium=App&utm_campaign=house&utm_content=";
constexpr const char* kProductLanding =
    "?utm_source=lumoralite&utm_medium=web&utm_campaign=product&utm_content=landingpage";

// The placement is appended unescaped as the utm_content value, so it must be URL-safe text:
// "Profile" gives a link ending in "utm_content=Profile".
std::string HouseAd(const char* placement) {
  return DeploymentSettings::Get("LUMORA_WEBSITE_URL") + kHouseCampaign + placement;
}

// The content value is fixed here, so placements that use this link share one query and cannot be
// told apart by it.
std::string ProductLandingAd() {
  return DeploymentSettings::Get("LUMORA_WEBSITE_URL") + kProductLanding;
}

}  // namespace

// #name turns the accessor's name into the settings key, so renaming an accessor also changes the
// key looked up in the file.
#define LUMORA_SETTING(name)               \
  std::string Constants::name() {          \
    return DeploymentSettings::Get(#name); \
  }

LUMORA_SETTING(TERM_CONDITION_URL)
LUMORA_SETTING(PRIVACY_POLICY_URL)
LUMORA_SETTING(LUMORA_WEBSITE_URL)
LUMORA_SETTING(SUPPORT_URL)
LUMORA_SETTING(TERM_CONDITION_KEYCHANGES_URL)
LUMORA_SETTING(PRIVACY_POLICY_KEYCHANGES_URL)
LUMORA_SETTING(MARKETING_CONSENT_WITHDRAWAL_URL)
LUMORA_SETTING(EXPORT_DATA_URL)
LUMORA_SETTING(DELETE_ACCOUNT_URL)
LUMORA_SETTING(REST_API_URL)
LUMORA_SETTING(SOCKET_URL)
LUMORA_SETTING(GOOGLE_WEBCLIENT_ID)
LUMORA_SETTING(APPSFLYER_API_KEY)
LUMORA_SETTING(APPSFLYER_ANDROID_APP_ID)
LUMORA_SETTING(APPSFLYER_IOS_APP_ID)
LUMORA_SETTING(AMPLITUDE_API_KEY)

#undef LUMORA_SETTING

std::string Constants::IN_HOUSE_LEADERBOARD_BANNER_AD_URL() {
  return HouseAd("LobbyCaroussel");
}
std::string Constants::IN_HOUSE_QUESTS_BANNER_AD_URL() {
  return HouseAd("AchievementsModal");
}
std::string Constants::IN_HOUSE_DAILY_REWARD_BANNER_AD_URL() {
  return HouseAd("DailyBonusStreak");
}
std::string Constants::IN_HOUSE_DAILY_ADS_BANNER_AD_URL() {
  return HouseAd("DailyAdWatched");
}
std::string Constants::IN_HOUSE_FACEBOOK_LINK_BANNER_AD_URL() {
  return ProductLandingAd();
}
std::string Constants::IN_HOUSE_PROFILE_BANNER_AD_URL() {
  return HouseAd("Profile");
}
std::string Constants::IN_HOUSE_REFER_EARN_BANNER_AD_URL() {
  return ProductLandingAd();
}
std::string Constants::IN_HOUSE_REFERRAL_BANNER_AD_URL() {
  return HouseAd("referral");
}
std::string Constants::IN_HOUSE_REPLENISH_BANNER_AD_URL() {
  return HouseAd("DailyBonusModal");
}
std::string Constants::IN_HOUSE_CAROUSSEL_AD_URL() {
  return HouseAd("LobbyCaroussel");
}
std::string Constants::IN_HOUSE_LOBBY_BANNER_AD_URL() {
  return HouseAd("LobbyBanner");
}

std::string Constants::GAME_STORE_URL() {
  return DeploymentSettings::Get("GAME_STORE_ADDRESS") +
         "?id=" + DeploymentSettings::Get("APP_IDENTIFIER");
}

}  // namespace Game::GlobalConstants
