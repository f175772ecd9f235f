#pragma once

namespace Game::GlobalConstants {

// Keys of the values kept in the stored preferences. All of them are erased together on logout
// and account deletion.
struct PlayerPrefsConstants {
  static constexpr const char* LOGIN_PLATFORM = "loginplatform";
  // Integer, a LoginType; its presence starts a silent login at the end of the splash.
  static constexpr const char* LOGIN_TYPE = "loginType";
  static constexpr const char* ACCESS_TOKEN = "access_token";
  static constexpr const char* LINK_LOGIN_TYPE = "linkLoginType";
  static constexpr const char* GC_EARNED_FOR_LEADERBOARD = "gcEarnedForLeaderboard";
  static constexpr const char* PREVIOUS_REWARD_DAY = "PreviousRewardDay";
  // Integer 0/1, read with default 1.
  static constexpr const char* MARKETING_OPT_IN = "marketingOptIn";
  // Integer 0/1, read with default 0.
  static constexpr const char* GUEST_MARKETING_OPT_IN = "GuestMarketingOptIn";
  // Date-time text.
  static constexpr const char* LAST_CONSECUTIVE_LOGIN_TIME = "LastConsecutiveLoginTime";
  // The guest's custom id at the backend.
  static constexpr const char* PLAYFAB_CUSTOM_ID = "PlayFabCustomId";
  // Integer 0/1; 1 skips the FiestaParade intro.
  static constexpr const char* FP_INTRO_DO_NOT_ShOW = "FPIntroDoNotShow";
};

}  // namespace Game::GlobalConstants
