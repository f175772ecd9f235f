#pragma once
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Event.h"
#include "game/frame/Singleton.h"
#include "game/frame/constants/GameResult.h"
#include "game/frame/constants/GameStatus.h"
#include "game/frame/constants/GameType.h"
#include "game/frame/constants/LoginStatus.h"
#include "game/frame/constants/LoginType.h"
#include "game/frame/constants/SlotType.h"
#include "game/services/UserProperties.h"

namespace Game::Managers {

// Sends the game's analytics events to the product-analytics destination (with properties and
// the user properties) and to the attribution destination (the name only). Every event passes
// the stored marketing opt-in first, read at each event. Enumeration values travel as their
// member names (EnumText). While it exists it also answers the analytics hooks of AppHooks,
// through which the account and progression managers report.
class AnalyticsManager : public Utility::Singleton<AnalyticsManager> {
 public:
  enum class AnalyticsSDK : int32_t {
    Amplitude = 0,
    AppsFlyer = 1,
  };
  using GameType = GlobalConstants::GameType;
  using GameStatus = GlobalConstants::GameStatus;
  using GameResult = GlobalConstants::GameResult;
  using SlotType = GlobalConstants::SlotType;

  // Each Track… call as one line "Name|arg|arg..." before the gate, for tests and the debug log.
  static inline engine::Event<const std::string&> OnEventTracked;

  // The gate and the routing: nothing when "marketingOptIn" reads 0; AppsFlyer gets the name
  // only; Amplitude gets the event with `eventParams` (an object, or null for none) and the user
  // properties of the moment.
  void TrackEvent(AnalyticsSDK sdk, const std::string& eventName,
                  const nlohmann::json* eventParams = nullptr);
  void TrackEvent(AnalyticsSDK sdk, const std::string& eventName,
                  const nlohmann::json& eventParams) {
    TrackEvent(sdk, eventName, &eventParams);
  }
  // A rewarded-ad event ("ad_requested", "ad_impression", "ad_click") with its properties,
  // announced as "name|{properties}".
  void TrackAdEvent(const std::string& eventName, const nlohmann::json& properties);
  // "login" with status, status_message and login_type.
  void TrackLoginEvent(GlobalConstants::LoginStatus status, const std::string& statusMessage,
                       GlobalConstants::LoginType loginType);
  // "registration" with verification_method.
  void TrackRegistrationEvent(GlobalConstants::LoginType loginType);
  // "tokens_added" / "tokens_removed" with the token properties and the wallet's balance now.
  void TokenAddedTrackEvent(const std::string& token_reason, const std::string& token_source,
                            int64_t token_amount);
  void TokenRemovedTrackEvent(const std::string& token_reason, const std::string& token_source,
                              int64_t token_amount);
  // "push_notification_clicked" / "push_notification_received" of notification `id` titled
  // `title` (type "push").
  void TrackNotificationEvent(const std::string& event, const std::string& title, int32_t id);
  // "game_ready" and "play" of a slot (gameName its theme) or of the spin wheel.
  void TrackGameReadyEvent(GameType gameType, SlotType gameName);
  void TrackPlayingGameEvent(GameType gameType, GameStatus gameStatus, GameResult gameResult,
                             SlotType gameName, const std::string& errorMessage = "");

  // The user properties an event sent now carries.
  Modules::Analytics::UserProperties CurrentUserProperties() const;
  // The properties of "game_ready" (`play` false) or "play" before their status fields.
  static nlohmann::json GameProperties(GameType gameType, SlotType gameName, bool play);

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnPause(bool paused) override;
  void OnDestroy() override;

 private:
  nlohmann::json TokenProperties(const std::string& reason, const std::string& source,
                                 int64_t amount) const;
  void InstallHooks();

  bool registered_ = false;
};

}  // namespace Game::Managers
