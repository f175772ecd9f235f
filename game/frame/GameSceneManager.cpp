/*
 * Turns login, logout and account-deletion events into immediate scene changes, and offers a
 * background load as a routine. The subscriptions last only while the component is enabled, so
 * each Add in OnEnable needs its matching Remove in OnDisable. The immediate path hides the busy
 * overlay itself, while the routine leaves the overlay to its caller.
 */
#include "game/frame/GameSceneManager.h"

#include <algorithm>
#include <memory>

#include "engine/core/Log.h"
#include "engine/core/Scenes.h"
#include "game/backend/LoginManager.h"
#include "game/frame/LoadingView.h"
#include "game/frame/SceneNamesConstants.h"
#include "game/progression/UserDataManager.h"

namespace Game::Managers {

using GlobalConstants::SceneNamesConstants;

void GameSceneManager::OnEnable() {
  UserDataManager::onUserDataUpdatedPostLogin.Add(this,
                                                  &GameSceneManager::OnUserDataUpdatedPostLogin);
  LoginManager::onLogOutSuccess.Add(this, &GameSceneManager::OnLogOutSuccess);
  LoginManager::onAccountDeleted.Add(this, &GameSceneManager::OnAccountDeleted);
}

void GameSceneManager::OnDisable() {
  UserDataManager::onUserDataUpdatedPostLogin.Remove(this,
                                                     &GameSceneManager::OnUserDataUpdatedPostLogin);
  LoginManager::onLogOutSuccess.Remove(this, &GameSceneManager::OnLogOutSuccess);
  LoginManager::onAccountDeleted.Remove(this, &GameSceneManager::OnAccountDeleted);
}

void GameSceneManager::OnUserDataUpdatedPostLogin() {
  LoadScene(SceneNamesConstants::MENU);
}

void GameSceneManager::OnLogOutSuccess(GlobalConstants::LoginType /*loginType*/) {
  LoadScene(SceneNamesConstants::LOGIN);
}

void GameSceneManager::OnAccountDeleted() {
  LoadScene(SceneNamesConstants::LOGIN);
}

void GameSceneManager::LoadScene(const std::string& sceneName) {
  engine::Scenes::Load(sceneName);
  if (auto* overlay = Utility::LoadingView::Instance()) overlay->Hide();
}

// Both parameters are taken by value because they must live in the coroutine across its
// suspensions; a reference could dangle by then.
engine::Routine GameSceneManager::LoadSceneAsync(std::string sceneName,
                                                 std::function<void(float)> onProgressUpdate) {
  std::shared_ptr<engine::SceneLoadOperation> operation = engine::Scenes::LoadAsync(sceneName);
  if (operation->Failed()) {
    engine::Log::Info("Scene doesn't exist");
    co_await engine::NextFrame();
    co_return;
  }
  // Blocked before the wait begins, so that the old scene stays until the hold below is over.
  operation->AllowActivation(false);
  while (operation->Progress() < 0.9f) {
    // A raw progress of 0.45 is reported as 0.5. The loop ends once 0.9 is reached, so a caller
    // cannot count on receiving a final 1.
    if (onProgressUpdate) onProgressUpdate(std::clamp(operation->Progress() / 0.9f, 0.0f, 1.0f));
    co_await engine::NextFrame();
  }
  co_await engine::WaitSeconds(kActivationHoldSeconds);
  operation->AllowActivation(true);
}

}  // namespace Game::Managers
