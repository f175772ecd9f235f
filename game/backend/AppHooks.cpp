#include "game/backend/AppHooks.h"

#include "engine/core/Log.h"
#include "engine/core/Scenes.h"

namespace Game::Managers {

void AppHooks::ShowLoading() {
  if (showLoading) showLoading();
}

void AppHooks::HideLoading() {
  if (hideLoading) hideLoading();
}

void AppHooks::LoadScene(const std::string& sceneName) {
  if (loadScene) {
    // The hook takes over the whole job, hiding the overlay included: HideLoading below runs only
    // for the fallback.
    loadScene(sceneName);
    return;
  }
  engine::Scenes::Load(sceneName);
  HideLoading();
}

void AppHooks::ShowPopup(const PopupRequest& popup) {
  if (showPopup) {
    showPopup(popup);
    return;
  }
  engine::Log::Info("popup (no popup view): " + popup.body);
}

void AppHooks::TrackEvent(const std::string& event, const nlohmann::json& properties) {
  if (trackEvent) trackEvent(event, properties);
}

void AppHooks::TrackLoginEvent(GlobalConstants::LoginStatus status,
                               const std::string& statusMessage,
                               GlobalConstants::LoginType loginType) {
  if (trackLoginEvent) trackLoginEvent(status, statusMessage, loginType);
}

void AppHooks::TrackRegistrationEvent(GlobalConstants::LoginType loginType) {
  if (trackRegistrationEvent) trackRegistrationEvent(loginType);
}

void AppHooks::TrackGameReadyEvent(GlobalConstants::GameType gameType,
                                   GlobalConstants::SlotType gameName) {
  if (trackGameReadyEvent) trackGameReadyEvent(gameType, gameName);
}

void AppHooks::TrackPlayingGameEvent(GlobalConstants::GameType gameType,
                                     GlobalConstants::GameStatus status,
                                     GlobalConstants::GameResult result,
                                     GlobalConstants::SlotType gameName,
                                     const std::string& errorMessage) {
  if (trackPlayingGameEvent) trackPlayingGameEvent(gameType, status, result, gameName, errorMessage);
}

void AppHooks::TokenAdded(const std::string& reason, const std::string& source, int64_t amount) {
  if (tokenAdded) tokenAdded(reason, source, amount);
}

void AppHooks::UpdateAchievement(const std::string& type, int64_t increment) {
  if (updateAchievement) updateAchievement(type, increment);
}

bool AppHooks::AddToSlotGameBalance(int64_t coins) {
  // An empty hook yields false without being called.
  return addToSlotGameBalance && addToSlotGameBalance(coins);
}

void AppHooks::Clear() {
  showLoading = nullptr;
  hideLoading = nullptr;
  loadScene = nullptr;
  showPopup = nullptr;
  trackEvent = nullptr;
  trackLoginEvent = nullptr;
  trackRegistrationEvent = nullptr;
  trackGameReadyEvent = nullptr;
  trackPlayingGameEvent = nullptr;
  tokenAdded = nullptr;
  updateAchievement = nullptr;
  addToSlotGameBalance = nullptr;
}

}  // namespace Game::Managers
