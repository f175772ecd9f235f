#pragma once
#include <functional>
#include <string>

#include "engine/core/Routine.h"
#include "game/frame/Singleton.h"
#include "game/frame/constants/LoginType.h"

namespace Game::Managers {

// Moves the player between scenes: the lobby once the user's data is ready after a login, the
// login scene after a logout or an account deletion, and any scene on request.
class GameSceneManager : public Utility::Singleton<GameSceneManager> {
 public:
  // Seconds the background load waits at 0.9 before the new scene replaces the old one.
  static constexpr float kActivationHoldSeconds = 2.0f;

  // Replaces the current scene with `sceneName` at once (unchecked), then hides the busy overlay.
  void LoadScene(const std::string& sceneName);
  // A routine for the caller to start: loads `sceneName` in the background, reports progress
  // (0..1) to `onProgressUpdate` if given, holds 2 s once loaded, then activates it. An unknown
  // scene logs "Scene doesn't exist" and ends.
  engine::Routine LoadSceneAsync(std::string sceneName,
                                 std::function<void(float)> onProgressUpdate = {});

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnUserDataUpdatedPostLogin();
  void OnLogOutSuccess(GlobalConstants::LoginType loginType);
  void OnAccountDeleted();
};

}  // namespace Game::Managers
