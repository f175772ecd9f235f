/*
 * Gives the analytics code one place for the event names it sends, so that senders share the same
 * spelling.
 */
#pragma once

namespace Game::Modules::Analytics {

// The analytics event names.
struct AnalyticsConstant {
  // AdManager writes these three ad names as its own literals, so a rename here must be made there
  // too.
  static constexpr const char* Showing_Ad = "ad_impression";
  static constexpr const char* Clicked_ad = "ad_click";
  static constexpr const char* Requested_ad = "ad_requested";
  static constexpr const char* Tokens_Added = "tokens_added";
  static constexpr const char* Tokens_Removed = "tokens_removed";
  static constexpr const char* Registration = "registration";
  static constexpr const char* Login = "login";
  static constexpr const char* Game_Ready = "game_ready";
  static constexpr const char* PlayingGame = "play";
  static constexpr const char* Notification_Clicked = "push_notification_clicked";
  static constexpr const char* Notification_Received = "push_notification_received";
  static constexpr const char* AF_Game_Started = "af_app_start";
};

}  // namespace Game::Modules::Analytics
