#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "game/frame/constants/GameResult.h"
#include "game/frame/constants/GameStatus.h"
#include "game/frame/constants/GameType.h"
#include "game/frame/constants/LoginStatus.h"
#include "game/frame/constants/LoginType.h"
#include "game/frame/constants/SlotType.h"

namespace Game::Managers {

// A message box request: a title (may be empty), a body and one button with its action.
struct PopupRequest {
  std::string title;
  std::string body;
  std::string buttonText;
  std::function<void()> onButton;
};

// Calls from the account and progression managers into components of other areas: the busy
// overlay, the scene switcher, the common popup, analytics, achievements and the slot game in
// play. The scenes install the real ones; until then each default does the least it can (see
// each). Main thread only.
struct AppHooks {
  // Shows / hides the busy overlay (LoadingView). Default: nothing.
  static inline std::function<void()> showLoading;
  static inline std::function<void()> hideLoading;
  // Replaces the current scene, then hides the overlay (GameSceneManager.LoadScene).
  // Default: engine::Scenes::Load and hideLoading.
  static inline std::function<void(const std::string& sceneName)> loadScene;
  // Shows the common popup. Default: an information line with the body; the button never runs.
  static inline std::function<void(const PopupRequest& popup)> showPopup;
  // Analytics: AnalyticsManager installs these while it exists (its TrackEvent to the
  // product-analytics destination, TrackLoginEvent, TrackRegistrationEvent,
  // TokenAddedTrackEvent, TrackGameReadyEvent, TrackPlayingGameEvent). Default: nothing sent.
  static inline std::function<void(const std::string& event, const nlohmann::json& properties)>
      trackEvent;
  static inline std::function<void(GlobalConstants::LoginStatus status,
                                   const std::string& statusMessage,
                                   GlobalConstants::LoginType loginType)>
      trackLoginEvent;
  static inline std::function<void(GlobalConstants::LoginType loginType)> trackRegistrationEvent;
  static inline std::function<void(const std::string& reason, const std::string& source,
                                   int64_t amount)>
      tokenAdded;
  static inline std::function<void(GlobalConstants::GameType gameType,
                                   GlobalConstants::SlotType gameName)>
      trackGameReadyEvent;
  static inline std::function<void(GlobalConstants::GameType gameType,
                                   GlobalConstants::GameStatus status,
                                   GlobalConstants::GameResult result,
                                   GlobalConstants::SlotType gameName,
                                   const std::string& errorMessage)>
      trackPlayingGameEvent;
  // Counts progress of an achievement type (AchievmentManager.UpdateAchievement). Default:
  // nothing.
  static inline std::function<void(const std::string& type, int64_t increment)> updateAchievement;
  // Grows the balance shown by the slot game in play, if one is (BaseSlotGame.UpdateUserCoins);
  // returns whether one was. Default: none is.
  static inline std::function<bool(int64_t coins)> addToSlotGameBalance;

  // Each runs its hook when installed, else the default above.
  static void ShowLoading();
  static void HideLoading();
  static void LoadScene(const std::string& sceneName);
  static void ShowPopup(const PopupRequest& popup);
  static void TrackEvent(const std::string& event, const nlohmann::json& properties);
  static void TrackLoginEvent(GlobalConstants::LoginStatus status, const std::string& statusMessage,
                              GlobalConstants::LoginType loginType);
  static void TrackRegistrationEvent(GlobalConstants::LoginType loginType);
  static void TokenAdded(const std::string& reason, const std::string& source, int64_t amount);
  static void TrackGameReadyEvent(GlobalConstants::GameType gameType,
                                  GlobalConstants::SlotType gameName);
  static void TrackPlayingGameEvent(GlobalConstants::GameType gameType,
                                    GlobalConstants::GameStatus status,
                                    GlobalConstants::GameResult result,
                                    GlobalConstants::SlotType gameName,
                                    const std::string& errorMessage = "");
  static void UpdateAchievement(const std::string& type, int64_t increment);
  static bool AddToSlotGameBalance(int64_t coins);

  // Removes every installed hook (tests).
  static void Clear();
};

}  // namespace Game::Managers
