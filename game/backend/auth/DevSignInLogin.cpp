/*
 * Enabling registers a GOOGLE provider factory and a start-up sign-in whose id token comes from
 * the same helper the provider's login uses, so both name one account.
 */
#include "game/backend/auth/DevSignInLogin.h"

#include <memory>

#include "game/backend/LoginManager.h"

namespace Game::Modules::Auth {

using GlobalConstants::LoginType;
using Managers::LoginManager;

void DevSignInLogin::Login(SuccessCallback onSuccess, FailureCallback onFailure, bool) {
  // Both callbacks are stored in the statics shared by all providers, but only success is called,
  // before Login returns.
  onLoginSuccess = std::move(onSuccess);
  onLoginFailure = std::move(onFailure);
  Base::BaseLoginResponse response;
  response.idToken = IdTokenFor(name_);
  response.userName = name_;
  if (onLoginSuccess) onLoginSuccess(response);
}

void DevSignInLogin::LogOut(std::function<void()> onSuccess, std::function<void()>) {
  if (onSuccess) onSuccess();
}

bool DevSignInLogin::IsValidName(std::string_view name) {
  if (name.empty() || name.size() > 32) return false;
  for (const char c : name) {
    // Explicit ASCII ranges ignore the locale and reject every byte of a UTF-8 letter such as "é".
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                    c == '_' || c == '-';
    if (!ok) return false;
  }
  return true;
}

bool DevSignInLogin::Enable(const std::string& name) {
  if (!IsValidName(name)) return false;
  enabledName_ = name;
  // The factory captures the name by copy because it outlives the caller's reference.
  LoginManager::RegisterProvider(LoginType::GOOGLE,
                                 [name] { return std::make_unique<DevSignInLogin>(name); });
  LoginManager::startupSignIn = {LoginType::GOOGLE, IdTokenFor(name)};
  return true;
}

void DevSignInLogin::Disable() {
  // Without this check, a call when nothing was enabled would overwrite another GOOGLE provider
  // and clear its start-up sign-in.
  if (!IsEnabled()) return;
  enabledName_.clear();
  LoginManager::RegisterProvider(LoginType::GOOGLE, nullptr);
  LoginManager::startupSignIn.reset();
}

}  // namespace Game::Modules::Auth
