#pragma once
#include <functional>
#include <memory>

#include "engine/core/Event.h"
#include "engine/ui/Sprite.h"
#include "game/backend/auth/BaseLogin.h"

namespace Game::Modules::Auth {

// The Facebook provider, used to link a Facebook id to a signed-in account. This platform has no
// Facebook SDK: its initialisation always fails, so every login ends in the failure callback
// ("Failed to Initialize the Facebook SDK").
class FacebookLogin : public Base::BaseLogin {
 public:
  std::function<void()> onSdkInitialized;
  bool isSilentLogin = false;
  // The player's profile picture, when one is fetched.
  static inline engine::Event<std::shared_ptr<const engine::Sprite>> OnProfilePhotoFetched;

  // Initialises the SDK, then logs in (silent: only fetches the profile photo).
  void Login(SuccessCallback onSuccess, FailureCallback onFailure, bool isSilent) override;
  // Logs out of the SDK; neither callback runs.
  void LogOut(std::function<void()> onSuccess, std::function<void()> onFailure) override;
  // Fetches the profile photo.
  void SilentLogin() override { FetchProfilePhoto(); }
  // Asks the social graph for the 50x50 profile picture.
  void FetchProfilePhoto();

 private:
  void OnSdkInit();
  void LoginInitiation();
  // The SDK's state on this platform: never initialised.
  static bool SdkIsInitialized() { return false; }
};

}  // namespace Game::Modules::Auth
