/*
 * Holds the interface's fixed messages as compile-time C strings, grouped in a struct that needs
 * no instance. Being static constexpr members, they can be used from many source files without a
 * separate definition. None has a placeholder, so a caller joins variable parts itself.
 */
#pragma once

namespace Game::Core {

// Fixed interface texts. "\n" is a line break; the blanks around it belong to the text.
struct UITextConstants {
  static constexpr const char* LOG_OUT_MESSAGE =
      "Are you sure you want to logout?\nYour guest data will be deleted.";
  // The blanks around the break leave one at the end of the first line and one at the start of the
  // second, which can shift centred text slightly.
  static constexpr const char* LOGIN_WARNING_MESSAGE =
      "You will lose your local progress. \n Do you want to continue ?";
  static constexpr const char* LOGIN_SUCCESS = "Login Success!!!";
  static constexpr const char* LOGIN_FAIL = "Login Failed!!!";
  static constexpr const char* LOGOUT_SUCCESS = "Logout Success!!!";
  static constexpr const char* LOGOUT_FAIL = "Logout Failed!!!";
  static constexpr const char* ACCOUNT_DELETED = "Account deleted!!!";
  static constexpr const char* USER_DATA_FAIL = "Failed to get the user data";
  static constexpr const char* SAVE_FAIL =
      "Your progress could not be saved. It is kept and saved as soon as possible.";
  static constexpr const char* SPIN_SETTLED_TITLE = "Interrupted Spin";
  // Adjacent literals join into one string, so the blank before the closing quote is what
  // separates the two sentences. The guest text below has the same wording without the email
  // sentence.
  static constexpr const char* DELETE_ACCOUNT_MESSAGE =
      "Are you sure you want to delete your account? \n There will be no way to recover it. "
      "Once done, we'll send you a confirmation email.";
  static constexpr const char* DELETE_GUEST_ACCOUNT_MESSAGE =
      "Are you sure you want to delete your account? \n There will be no way to recover it.";
  static constexpr const char* ACCOUNT_DELETION_FAILED = "Account delete Failed";
  static constexpr const char* FACEBOOK_LINK_FAILED = "Facebook linking failed";
  static constexpr const char* CODE_DOES_NOT_EXIST = "Code doesn't exist";
  static constexpr const char* GOOGLE = "Google";
  static constexpr const char* APPLE = "Apple";
  static constexpr const char* ReferralReward = "REFERRAL REWARD";
  static constexpr const char* LeaderboardReward = "LEADERBOARD REWARD";
  // Neither part has a blank where they would meet: code that joins them around an amount must add
  // its own on both sides.
  static constexpr const char* RewardMessage1 = "Congratulations!\n you've earned";
  static constexpr const char* RewardMessage2 = "Gold Coins";
  static constexpr const char* DailyLoginRewardClaim = "Reward Claimed";
  static constexpr const char* CheckInternetConnection = "Check Internet Connection!!";
  static constexpr const char* GameExitMessage1 = "Are you sure?";
  static constexpr const char* GameExitMessage2 = "You want to exit";
};

}  // namespace Game::Core
