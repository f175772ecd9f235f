/*
 * Turns game happenings into analytics events and sends them through two SDKs. The registered
 * instance installs the AppHooks closures when it is created, starts the SDKs in OnStart and
 * undoes both in OnDestroy. The methods for particular events raise OnEventTracked with a text
 * summary, build a JSON object and hand it to TrackEvent, which checks the player's marketing
 * choice and picks the SDK. Balance, level and user properties are read while an event is being
 * made, so they show the state at that moment.
 */
#include "game/services/AnalyticsManager.h"

#include "engine/platform/Preferences.h"
#include "game/backend/AppHooks.h"
#include "game/backend/LoginManager.h"
#include "game/frame/constants/Constants.h"
#include "game/frame/constants/EnumText.h"
#include "game/frame/constants/GameConstants.h"
#include "game/frame/constants/PlayerPrefsConstants.h"
#include "game/progression/PlayerExperienceManager.h"
#include "game/progression/UserDataManager.h"
#include "game/services/AmplitudeAnalytics.h"
#include "game/services/AnalyticsConstant.h"
#include "game/services/sdk/Attribution.h"
#include "game/services/sdk/ProductAnalytics.h"

namespace Game::Managers {

using GlobalConstants::EnumText;
using Modules::Analytics::AmplitudeAnalytics;
using Modules::Analytics::AnalyticsConstant;
using Modules::Analytics::UserProperties;

namespace {

// Gives 0 when there is no data manager or no local user data, so a zero balance in an event can
// also mean that the player's data was not there yet.
int64_t CurrentBalance() {
  auto* users = UserDataManager::Instance();
  if (!users || !users->LocalUserData()) return 0;
  return users->LocalUserData()->savedProgress.gc;
}

int32_t CurrentLevel() {
  auto* experience = Modules::User::XPLevel::PlayerExperienceManager::Instance();
  return experience ? experience->GetCurrentLevel() : 0;
}

int ThemeGameId(GlobalConstants::SlotType slot) {
  using GlobalConstants::GameConstants;
  switch (slot) {
    case GlobalConstants::SlotType::GrillKing:
      return GameConstants::GrillKingID;
    case GlobalConstants::SlotType::BrewHaul:
      return GameConstants::BrewHaulID;
    case GlobalConstants::SlotType::FiestaParade:
      return GameConstants::FiestaParadeID;
    default:
      return 0;
  }
}

}  // namespace

void AnalyticsManager::OnCreate() {
  Singleton<AnalyticsManager>::OnCreate();
  if (Instance() != this) return;
  // Marks the instance that owns the hooks and the SDKs. OnStart and OnDestroy test it, so a
  // duplicate manager neither starts the SDKs again nor clears the hooks of the real one.
  registered_ = true;
  InstallHooks();
}

void AnalyticsManager::OnStart() {
  if (!registered_) return;
  AmplitudeAnalytics::Init(GlobalConstants::Constants::AMPLITUDE_API_KEY());
  auto attribution = Sdk::Attribution::GetInstance();
  attribution->SetIsDebug(true);
  // The desktop build stands where the Android one does.
  attribution->InitSDK(GlobalConstants::Constants::APPSFLYER_API_KEY(),
                       GlobalConstants::Constants::APPSFLYER_ANDROID_APP_ID());
  attribution->StartSDK();
  // Sent last, after the attribution SDK has been given its keys and started; the marketing check
  // in TrackEvent applies to it too.
  TrackEvent(AnalyticsSDK::AppsFlyer, AnalyticsConstant::AF_Game_Started);
}

void AnalyticsManager::OnPause(bool paused) {
  if (auto* sdk = AmplitudeAnalytics::Instance()) sdk->OnPause(paused);
}

void AnalyticsManager::OnDestroy() {
  if (!registered_) return;
  registered_ = false;
  // The hooks are emptied before the SDKs go down, so no event can come in through them halfway.
  // Reset then drops the wrapper's reference ahead of the SDK's own shutdown.
  AppHooks::trackEvent = nullptr;
  AppHooks::trackLoginEvent = nullptr;
  AppHooks::trackRegistrationEvent = nullptr;
  AppHooks::tokenAdded = nullptr;
  AppHooks::trackGameReadyEvent = nullptr;
  AppHooks::trackPlayingGameEvent = nullptr;
  AmplitudeAnalytics::Reset();
  Sdk::ProductAnalytics::ShutdownInstance();
  Sdk::Attribution::ShutdownInstance();
}

void AnalyticsManager::InstallHooks() {
  // The hooks live outside this object, so each closure tests the pointer before use instead of
  // relying on the manager still being there.
  engine::Ptr<AnalyticsManager> self(this);
  AppHooks::trackEvent = [self](const std::string& event, const nlohmann::json& properties) {
    if (self) self->TrackEvent(AnalyticsSDK::Amplitude, event, &properties);
  };
  AppHooks::trackLoginEvent = [self](GlobalConstants::LoginStatus status,
                                     const std::string& message, GlobalConstants::LoginType type) {
    if (self) self->TrackLoginEvent(status, message, type);
  };
  AppHooks::trackRegistrationEvent = [self](GlobalConstants::LoginType type) {
    if (self) self->TrackRegistrationEvent(type);
  };
  AppHooks::tokenAdded = [self](const std::string& reason, const std::string& source,
                                int64_t amount) {
    if (self) self->TokenAddedTrackEvent(reason, source, amount);
  };
  AppHooks::trackGameReadyEvent = [self](GameType gameType, SlotType gameName) {
    if (self) self->TrackGameReadyEvent(gameType, gameName);
  };
  AppHooks::trackPlayingGameEvent = [self](GameType gameType, GameStatus status, GameResult result,
                                           SlotType gameName, const std::string& message) {
    if (self) self->TrackPlayingGameEvent(gameType, status, result, gameName, message);
  };
}

void AnalyticsManager::TrackEvent(AnalyticsSDK sdk, const std::string& eventName,
                                  const nlohmann::json* eventParams) {
  // A missing setting reads as 1, so a player who has made no choice counts as opted in; a stored
  // 0 stops both SDKs. Methods that raise OnEventTracked do so before they get here, so its
  // listeners hear the event either way.
  if (engine::Preferences::GetInt(GlobalConstants::PlayerPrefsConstants::MARKETING_OPT_IN, 1) == 0)
    return;
  switch (sdk) {
    case AnalyticsSDK::AppsFlyer:
      // Only the name goes to the attribution SDK; any eventParams are dropped on this branch.
      Sdk::Attribution::GetInstance()->SendEvent(eventName);
      return;
    case AnalyticsSDK::Amplitude:
      AmplitudeAnalytics::LogEvent(eventName, eventParams, CurrentUserProperties());
      return;
  }
}

UserProperties AnalyticsManager::CurrentUserProperties() const {
  UserProperties properties;
  properties.brand_group = "lum";
  properties.product = "lum mini";
  properties.appsflyer_id = Sdk::Attribution::GetInstance()->GetAttributionId();
  if (auto* login = LoginManager::Instance()) {
    // Without a login record these fields keep the defaults of UserProperties, and the event is
    // still sent.
    if (const auto& record = login->GetLoginData()) {
      properties.is_new_account = login->IsNewUser();
      properties.days_logged_in_count = record->days_logged_in_count;
      properties.days_logged_in_streak = record->days_logged_in_streak;
      properties.account_create_date = record->account_created_time;
      properties.player_id = record->userCode;
      // LoginManager never learns a user id, so this stays empty.
      properties.user_id = "";
    }
    // Checked apart from the record, so the login type is reported even when there is no record.
    if (login->CurrentLoginType() != GlobalConstants::LoginType::None)
      properties.login_type = EnumText(login->CurrentLoginType());
  }
  return properties;
}

void AnalyticsManager::TrackLoginEvent(GlobalConstants::LoginStatus status,
                                       const std::string& statusMessage,
                                       GlobalConstants::LoginType loginType) {
  OnEventTracked.Raise("Login|" + EnumText(status) + "|" + statusMessage + "|" +
                       EnumText(loginType));
  nlohmann::json params = {{"status", EnumText(status)},
                           {"status_message", statusMessage},
                           {"login_type", EnumText(loginType)}};
  TrackEvent(AnalyticsSDK::Amplitude, AnalyticsConstant::Login, &params);
}

void AnalyticsManager::TrackAdEvent(const std::string& eventName,
                                    const nlohmann::json& properties) {
  OnEventTracked.Raise(eventName + "|" + properties.dump());
  TrackEvent(AnalyticsSDK::Amplitude, eventName, &properties);
}

void AnalyticsManager::TrackRegistrationEvent(GlobalConstants::LoginType loginType) {
  OnEventTracked.Raise("Registration|" + EnumText(loginType));
  nlohmann::json params = {{"verification_method", EnumText(loginType)}};
  TrackEvent(AnalyticsSDK::Amplitude, AnalyticsConstant::Registration, &params);
}

// The balance is read here, not passed in, so its meaning depends on when the caller reports. With
// 1000 coins and a grant of 500, a call after the credit sends a balance of 1500 and a call before
// it sends 1000.
nlohmann::json AnalyticsManager::TokenProperties(const std::string& reason,
                                                 const std::string& source, int64_t amount) const {
  return {{"token_reason", reason},
          {"token_type", "Gold Coins"},
          {"token_source", source},
          {"token_amount", amount},
          {"token_balance", CurrentBalance()}};
}

void AnalyticsManager::TokenAddedTrackEvent(const std::string& token_reason,
                                            const std::string& token_source, int64_t token_amount) {
  OnEventTracked.Raise("TokenAdded|" + token_reason + "|" + token_source + "|" +
                       std::to_string(token_amount));
  nlohmann::json params = TokenProperties(token_reason, token_source, token_amount);
  TrackEvent(AnalyticsSDK::Amplitude, AnalyticsConstant::Tokens_Added, &params);
}

void AnalyticsManager::TokenRemovedTrackEvent(const std::string& token_reason,
                                              const std::string& token_source,
                                              int64_t token_amount) {
  OnEventTracked.Raise("TokenRemoved|" + token_reason + "|" + token_source + "|" +
                       std::to_string(token_amount));
  nlohmann::json params = TokenProperties(token_reason, token_source, token_amount);
  TrackEvent(AnalyticsSDK::Amplitude, AnalyticsConstant::Tokens_Removed, &params);
}

// The play flag tells the play event from the ready event, which number games differently. For a
// play event a slot's id is its enum value plus one, so value 0 gives 1, and reordering SlotType
// would change the ids sent; the ready event takes its id from GameConstants.
nlohmann::json AnalyticsManager::GameProperties(GameType gameType, SlotType gameName, bool play) {
  nlohmann::json p = nlohmann::json::object();
  if (gameType == GameType::Slots) {
    p["game_id"] = play ? static_cast<int>(gameName) + 1 : ThemeGameId(gameName);
    p["game_type"] = EnumText(GameType::Slots);
    p["game_name"] = EnumText(gameName);
    p["in_house_or_third_party"] = "in house";
    p["provider"] = "silver lantern";
    p["game_author"] = "kro";
  } else if (gameType == GameType::SpinWheel) {
    p["game_id"] = play ? 4 : GlobalConstants::GameConstants::SpinWheelID;
    p["game_type"] = EnumText(GameType::SpinWheel);
    p["game_name"] = EnumText(GameType::SpinWheel);
    p["in_house_or_third_party"] = play ? "3rd Party" : "third party";
    p["provider"] = play ? " nimbo" : "Nimbo";
    p["game_author"] = "nimbo";
  }
  // These fields are added for any game type, so a type other than slots or the wheel still yields
  // an object, only without id, name or provider.
  p["coin_type_name"] = "GC";
  p["game_version"] = "1";
  p["game_cost"] = CurrentBalance();
  p["game_level"] = CurrentLevel();
  p["game_max_level"] = "100";
  return p;
}

void AnalyticsManager::TrackGameReadyEvent(GameType gameType, SlotType gameName) {
  OnEventTracked.Raise("GameReady|" + EnumText(gameType) + "|" + EnumText(gameName));
  nlohmann::json params = GameProperties(gameType, gameName, false);
  TrackEvent(AnalyticsSDK::Amplitude, AnalyticsConstant::Game_Ready, &params);
}

void AnalyticsManager::TrackPlayingGameEvent(GameType gameType, GameStatus gameStatus,
                                             GameResult gameResult, SlotType gameName,
                                             const std::string& errorMessage) {
  // The free-text message comes last, so a bar inside it cannot shift the parts before it.
  OnEventTracked.Raise("PlayingGame|" + EnumText(gameType) + "|" + EnumText(gameStatus) + "|" +
                       EnumText(gameResult) + "|" + EnumText(gameName) + "|" + errorMessage);
  nlohmann::json params = GameProperties(gameType, gameName, true);
  params["status"] = EnumText(gameStatus);
  // Optional keys are left out rather than sent empty: an error with result none has status and
  // status_message but no result key, while any other status keeps its message out of the JSON.
  if (gameStatus == GameStatus::error) params["status_message"] = errorMessage;
  if (gameResult != GameResult::none) params["result"] = EnumText(gameResult);
  TrackEvent(AnalyticsSDK::Amplitude, AnalyticsConstant::PlayingGame, &params);
}

// The caller chooses the event name, so received and clicked notifications can share this method;
// the id is a number in the JSON but text in the raised summary.
void AnalyticsManager::TrackNotificationEvent(const std::string& event, const std::string& title,
                                              int32_t id) {
  OnEventTracked.Raise(event + "|notification_name=" + title +
                       "|notification_id=" + std::to_string(id) + "|notification_type=push");
  nlohmann::json params = {
      {"notification_name", title}, {"notification_id", id}, {"notification_type", "push"}};
  TrackEvent(AnalyticsSDK::Amplitude, event, &params);
}

}  // namespace Game::Managers
