#include "game/backend/auth/FacebookLogin.h"

#include "engine/core/Log.h"

namespace Game::Modules::Auth {

void FacebookLogin::Login(SuccessCallback onSuccess, FailureCallback onFailure, bool isSilent) {
  onLoginSuccess = std::move(onSuccess);
  onLoginFailure = std::move(onFailure);
  isSilentLogin = isSilent;
  onSdkInitialized = [this] { LoginInitiation(); };
  if (!SdkIsInitialized()) {
    // Initialising answers through its callback; without an SDK it answers at once.
    OnSdkInit();
    return;
  }
  onSdkInitialized();
}

void FacebookLogin::OnSdkInit() {
  if (SdkIsInitialized()) {
    if (onSdkInitialized) onSdkInitialized();
    return;
  }
  engine::Log::Info("Failed to Initialize the Facebook SDK");
  if (onLoginFailure) onLoginFailure();
}

void FacebookLogin::LoginInitiation() {
  if (isSilentLogin) {
    SilentLogin();
    return;
  }
  // The SDK's login dialog: without an SDK nobody signs in.
  engine::Log::Info("User cancelled login");
  if (onLoginFailure) onLoginFailure();
}

void FacebookLogin::LogOut(std::function<void()>, std::function<void()>) {}

void FacebookLogin::FetchProfilePhoto() {
  engine::Log::Info("Failed to fetch profile photo");
}

}  // namespace Game::Modules::Auth
