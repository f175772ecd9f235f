#pragma once
#include <functional>

#include "game/backend/auth/BaseLoginResponse.h"

namespace Game::Modules::Auth::Base {

// A sign-in provider. The callbacks of the login in progress are shared by all providers:
// starting one provider's login replaces those of any other's pending login.
class BaseLogin {
 public:
  using SuccessCallback = std::function<void(const BaseLoginResponse&)>;
  using FailureCallback = std::function<void()>;

  virtual ~BaseLogin() = default;

  // Signs in; exactly one of the callbacks runs, unless the provider says otherwise.
  virtual void Login(SuccessCallback onSuccess, FailureCallback onFailure, bool isSilent) = 0;
  // Signs out of the provider.
  virtual void LogOut(std::function<void()> onSuccess, std::function<void()> onFailure) = 0;
  // The provider's silent refresh.
  virtual void SilentLogin() = 0;

  static inline SuccessCallback onLoginSuccess;
  static inline FailureCallback onLoginFailure;
};

}  // namespace Game::Modules::Auth::Base
