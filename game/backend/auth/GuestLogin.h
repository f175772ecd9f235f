#pragma once
#include "game/backend/auth/BaseLogin.h"

namespace Game::Modules::Auth {

// Playing as a guest: no sign-in at all; the backend login uses the device's id.
class GuestLogin : public Base::BaseLogin {
 public:
  // Answers at once with the user name "GuestUser" (no id token, no e-mail).
  void Login(SuccessCallback onSuccess, FailureCallback onFailure, bool isSilent) override;
  // Succeeds at once.
  void LogOut(std::function<void()> onSuccess, std::function<void()> onFailure) override;
  void SilentLogin() override {}
};

}  // namespace Game::Modules::Auth
