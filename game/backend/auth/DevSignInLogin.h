#pragma once
#include <string>
#include <string_view>

#include "game/backend/auth/BaseLogin.h"

namespace Game::Modules::Auth {

// A developer's stand-in for a Google sign-in, so the signed-in paths (daily rewards, the daily
// ad tab, the leaderboard) run on a desktop. It exists only while enabled by the developer
// (the app's --dev-signin flag); the id token is "dev-" followed by the name, which is the
// backend account's custom id.
class DevSignInLogin : public Base::BaseLogin {
 public:
  explicit DevSignInLogin(std::string name) : name_(std::move(name)) {}

  // Answers at once with the id token "dev-<name>" and the name as the user name.
  void Login(SuccessCallback onSuccess, FailureCallback onFailure, bool isSilent) override;
  // Succeeds at once.
  void LogOut(std::function<void()> onSuccess, std::function<void()> onFailure) override;
  void SilentLogin() override {}

  // Whether `name` may be used: 1 to 32 letters, digits, '_' or '-' (it becomes an account id).
  static bool IsValidName(std::string_view name);
  // Makes the GOOGLE login type sign in as `name` and asks the start-up to sign in with it;
  // false (and nothing changes) for an invalid name.
  static bool Enable(const std::string& name);
  // Back to no developer sign-in (tests).
  static void Disable();
  // Whether the developer sign-in is enabled in this run.
  static bool IsEnabled() { return !enabledName_.empty(); }
  static const std::string& EnabledName() { return enabledName_; }
  static std::string IdTokenFor(std::string_view name) { return "dev-" + std::string(name); }

 private:
  std::string name_;
  static inline std::string enabledName_;
};

}  // namespace Game::Modules::Auth
