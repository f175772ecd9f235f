/*
 * Answers on the caller's stack, before Login or LogOut returns.
 */
#include "game/backend/auth/GuestLogin.h"

namespace Game::Modules::Auth {

void GuestLogin::Login(SuccessCallback onSuccess, FailureCallback onFailure, bool) {
  onLoginSuccess = std::move(onSuccess);
  // Stored though a guest login never fails, which also replaces another provider's pending
  // callback.
  onLoginFailure = std::move(onFailure);
  Base::BaseLoginResponse response;
  response.userName = "GuestUser";
  if (onLoginSuccess) onLoginSuccess(response);
}

void GuestLogin::LogOut(std::function<void()> onSuccess, std::function<void()>) {
  if (onSuccess) onSuccess();
}

}  // namespace Game::Modules::Auth
