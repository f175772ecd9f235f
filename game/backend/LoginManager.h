#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Event.h"
#include "game/backend/LoginTask.h"
#include "game/backend/PlayFabError.h"
#include "game/backend/auth/BaseLogin.h"
#include "game/backend/auth/FacebookSettingsData.h"
#include "game/backend/auth/GoogleLoginData.h"
#include "game/backend/data/UserData.h"
#include "game/frame/InitializationTask.h"
#include "game/frame/Singleton.h"
#include "game/frame/constants/FacebookLinkType.h"
#include "game/frame/constants/LoginType.h"

namespace Game::Managers {

// The player's sign-in: picks the provider for a login type, runs it, hands its answer to the
// backend login chain of PlayFabManager and announces the outcome; logout, the forced logout of
// an account-gone error, account deletion and linking a Facebook id. Logout and deletion erase
// every stored preference and the local save file.
class LoginManager : public Utility::Singleton<LoginManager> {
 public:
  using LoginType = GlobalConstants::LoginType;
  using UserData = Networking::PlayFab::Data::UserData;
  using BaseLogin = Modules::Auth::Base::BaseLogin;
  using BaseLoginResponse = Modules::Auth::Base::BaseLoginResponse;
  using ProviderFactory = std::function<std::unique_ptr<BaseLogin>()>;

  // A login has completed (type, player record).
  static inline engine::Event<LoginType, const UserData&> onLoginSuccess;
  // A logout or forced logout has finished its clean-up (the type signed out).
  static inline engine::Event<LoginType> onLogOutSuccess;
  // The backend account has been deleted.
  static inline engine::Event<> onAccountDeleted;
  // A Facebook id has been linked.
  static inline engine::Event<> onFacebookLinkSuccess;

  // Setting: keep the engine's log output on (it is switched off when the manager is created,
  // so shipped builds show no log). Read when the manager is created.
  bool keepLogOutput = false;
  // Scene data: the Google sign-in settings (not read) and the Facebook switch.
  Modules::Auth::GoogleLoginData googleLoginData;
  Modules::Auth::FacebookSettingsData facebookSettingsData;

  // Starts a login of `loginType`; a type without a provider starts nothing.
  void Login(LoginType loginType, bool isSilent);
  // Links a Facebook id to a Google or Apple account; does nothing for other types.
  void LinkFaceBook();
  // The link-conflict choice: only shows the busy overlay.
  void ForceLinkFacebook(GlobalConstants::FacebookLinkType facebookLinkType);
  // Signs out by the player's request.
  void LogOut();
  // Forced logout after an account-gone error.
  void OnLogOutEvent();
  // Deletes the backend account and all local data.
  void DeleteAccount();
  // The start-up step at the end of the splash: a silent login of the stored type, else the login
  // scene. (A stored type without a provider here also opens the login scene.)
  void OnSplashAnimationCompleted();

  LoginType CurrentLoginType() const { return currentMainLoginType; }
  // The signed-in player's record; absent before login and after logout.
  const std::optional<UserData>& GetLoginData() const { return loginResponse; }
  bool IsNewUser() const { return isNewUser; }
  // The policy check clears it once it has asked about marketing.
  void ClearNewUser() { isNewUser = false; }
  bool IsSilentLogin() const { return isSilentLogin; }
  // The progress markers of the three long operations, when one has started.
  const std::optional<Utility::InitializationTask>& LoginInitializationTask() const {
    return loginInitializationTask;
  }
  const std::optional<Utility::InitializationTask>& LogoutInitializationTask() const {
    return logoutInitializationTask;
  }
  const std::optional<Utility::InitializationTask>& DeleteAccountInitializationTask() const {
    return deleteAccountInitializationTask;
  }

  // A sign-in the start-up runs in place of the stored one (the developer sign-in): silent when
  // the stored login type and backend custom id are this one's, a full login otherwise.
  struct StartupSignIn {
    LoginType loginType = LoginType::None;
    std::string customId;
  };
  static inline std::optional<StartupSignIn> startupSignIn;

  // Makes `loginType` use providers from `factory` (null removes it). Guest has GuestLogin.
  static void RegisterProvider(LoginType loginType, ProviderFactory factory);
  // Back to the built-in providers (Guest only).
  static void ResetProviders();

  // Erases every stored preference and the local save file (both formats).
  static void EraseLocalData();

 protected:
  void OnCreate() override;

 private:
  void OnNativeLoginSuccess(const BaseLoginResponse& response);
  void OnNativeLoginFail();
  void OnLoginSuccess(const UserData& userData);
  void OnLoginFail(const Networking::PlayFab::PlayFabError& error);
  void NativeLogoutSuccess();
  void NativeLogoutFail();
  void LogOutSuccess(bool isAccountDeleted);
  static std::map<LoginType, ProviderFactory>& Providers();

  std::unique_ptr<BaseLogin> currentMainLogin;
  LoginType currentMainLoginType = LoginType::None;
  std::unique_ptr<BaseLogin> facebookLogin;
  std::optional<Utility::InitializationTask> loginInitializationTask;
  std::optional<Utility::InitializationTask> logoutInitializationTask;
  std::optional<Utility::InitializationTask> deleteAccountInitializationTask;
  std::optional<UserData> loginResponse;
  std::string userID;  // never set
  bool isNewUser = false;
  bool isSilentLogin = false;
  std::shared_ptr<Networking::PlayFab::LoginTask> backendLogin;
};

}  // namespace Game::Managers
