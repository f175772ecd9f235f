/*
 * Runs sign-in, sign-out and account deletion, joining the native providers to the backend. A
 * login goes from Login to the provider, then through OnNativeLoginSuccess to PlayFabManager, and
 * ends in OnLoginSuccess or OnLoginFail; the type and silent flag set at the start are read by the
 * later steps. The logout paths that succeed meet in LogOutSuccess, which wipes credentials and
 * local data before it raises onLogOutSuccess. Callbacks hold an engine::Ptr to the manager and
 * test it, since an answer can come after the manager is gone.
 */
#include "game/backend/LoginManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/platform/Files.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Toast.h"
#include "game/backend/AppHooks.h"
#include "game/backend/PlayFabManager.h"
#include "game/backend/auth/FacebookLogin.h"
#include "game/backend/auth/GuestLogin.h"
#include "game/frame/InitializationTaskConstants.h"
#include "game/frame/constants/DefaultStringConstants.h"
#include "game/frame/constants/LoginStatus.h"
#include "game/frame/constants/PlayerPrefsConstants.h"
#include "game/ui/UITextConstants.h"

namespace Game::Managers {
namespace {

using Core::UITextConstants;
using engine::Log;
using GlobalConstants::LoginStatus;
using GlobalConstants::PlayerPrefsConstants;

constexpr const char* kLoginScene = "Login";

const char* TypeName(GlobalConstants::LoginType type) {
  switch (type) {
    case GlobalConstants::LoginType::None:
      return "None";
    case GlobalConstants::LoginType::GOOGLE:
      return "GOOGLE";
    case GlobalConstants::LoginType::APPLE:
      return "APPLE";
    case GlobalConstants::LoginType::FACEBOOK:
      return "FACEBOOK";
    case GlobalConstants::LoginType::Guest:
      return "Guest";
  }
  // Reached for a number that matches no enumerator, which a cast from a stored integer can
  // produce.
  return "Unknown";
}

// The function is taken by value so that it lives in the coroutine's frame during the wait; a
// reference could dangle by the time it is called.
engine::Routine AfterRealSeconds(double seconds, std::function<void()> fn) {
  co_await engine::WaitRealSeconds(seconds);
  fn();
}

}  // namespace

// Guest is put back on each call when it is missing, so it survives ResetProviders and a null
// registration. A factory registered for Guest is kept, because the default is added only when the
// entry is absent. The function-local static also lets other static initializers register
// providers without depending on initialization order.
std::map<LoginManager::LoginType, LoginManager::ProviderFactory>& LoginManager::Providers() {
  static std::map<LoginType, ProviderFactory> providers;
  if (!providers.contains(LoginType::Guest))
    providers[LoginType::Guest] = [] { return std::make_unique<Modules::Auth::GuestLogin>(); };
  return providers;
}

void LoginManager::RegisterProvider(LoginType loginType, ProviderFactory factory) {
  if (factory)
    Providers()[loginType] = std::move(factory);
  else
    Providers().erase(loginType);
}

void LoginManager::ResetProviders() {
  Providers().clear();
}

void LoginManager::OnCreate() {
  Singleton<LoginManager>::OnCreate();
  // An object that is not the registered instance leaves the log and screen settings alone.
  if (Instance() != this) return;
  if (!keepLogOutput) Log::SetEnabled(false);
  // A slot is watched, not touched, for long stretches (auto-spin, free spins).
  engine::Platform::KeepScreenOn(true);
}

void LoginManager::OnSplashAnimationCompleted() {
  const char* key = PlayerPrefsConstants::LOGIN_TYPE;
  if (startupSignIn && Providers().contains(startupSignIn->loginType)) {
    // Silent only if both the type and the id match what is stored. With Guest and "a1" stored, a
    // start-up sign-in of Guest and "a1" is silent, while Guest and "b2" runs a full login, so
    // that PlayFabManager works out the id again instead of reusing "a1".
    const bool sameAccount =
        engine::Preferences::HasKey(key) &&
        engine::Preferences::GetInt(key) == static_cast<int32_t>(startupSignIn->loginType) &&
        engine::Preferences::GetString(PlayerPrefsConstants::PLAYFAB_CUSTOM_ID) ==
            startupSignIn->customId;
    Login(startupSignIn->loginType, sameAccount);
    return;
  }
  // Both this key and the custom id disappear in EraseLocalData, so after a logout the start-up
  // falls through to the login scene.
  if (engine::Preferences::HasKey(key)) {
    const auto stored = static_cast<LoginType>(engine::Preferences::GetInt(key));
    if (Providers().contains(stored)) {
      Login(stored, true);
      return;
    }
  }
  AppHooks::LoadScene(kLoginScene);
}

void LoginManager::Login(LoginType loginType, bool isSilent) {
  // Set before anything else because the later steps, including tracking and the saved login type,
  // read these members and are not given the values again.
  currentMainLoginType = loginType;
  isSilentLogin = isSilent;
  AppHooks::TrackLoginEvent(LoginStatus::started, "", loginType);
  Log::Info(std::string("Login Type : ") + TypeName(loginType) +
            " isSilent : " + (isSilent ? "true" : "false"));
  auto provider = Providers().find(loginType);
  if (provider == Providers().end()) {
    // The provider of an earlier login is dropped, so that LogOut does not sign out of a different
    // type than the current one.
    currentMainLogin.reset();
    return;
  }
  currentMainLogin = provider->second();
  AppHooks::ShowLoading();
  // Replaces the marker of any earlier login. OnNativeLoginFail, OnLoginSuccess and OnLoginFail
  // each complete it.
  loginInitializationTask.emplace(GlobalConstants::InitializationTaskConstants::LOGIN_PROGRESS);
  engine::Ptr<LoginManager> self(this);
  currentMainLogin->Login(
      [self](const BaseLoginResponse& response) {
        if (self) self->OnNativeLoginSuccess(response);
      },
      [self] {
        if (self) self->OnNativeLoginFail();
      },
      isSilent);
}

void LoginManager::OnNativeLoginSuccess(const BaseLoginResponse& response) {
  Log::Info("Native login success");
  engine::Ptr<LoginManager> self(this);
  PlayFabManager* backend = PlayFabManager::Instance();
  if (!backend) {
    // Goes through the ordinary failure handler, so the marker is completed and the overlay hidden
    // just as after a refused login.
    OnLoginFail({Networking::PlayFab::PlayFabError::kClientError, "ClientError",
                 "no backend client in this scene"});
    return;
  }
  backendLogin = backend->Login(
      currentMainLoginType, response,
      [self](const UserData& userData) {
        if (self) self->OnLoginSuccess(userData);
      },
      [self](const Networking::PlayFab::PlayFabError& error) {
        if (self) self->OnLoginFail(error);
      },
      isSilentLogin);
}

void LoginManager::OnNativeLoginFail() {
  Log::Info("Native login failed!!!!!");
  if (loginInitializationTask) loginInitializationTask->CompleteTask();
  AppHooks::HideLoading();
  // The type is copied because the report runs about 0.1 s later, when another login may have
  // changed the member. The lambda does not capture the manager, so it stays valid without it.
  const LoginType type = currentMainLoginType;
  auto report = [type] {
    AppHooks::TrackLoginEvent(LoginStatus::failed,
                              GlobalConstants::DefaultStringConstants::LOGIN_FAILED, type);
    engine::Toast::Show(UITextConstants::LOGIN_FAIL, 2);
  };
  // If the routine cannot be started the report runs at once, so the failure is still tracked and
  // shown.
  if (!StartRoutine(AfterRealSeconds(0.1, report))) report();
}

void LoginManager::OnLoginSuccess(const UserData& userData) {
  Log::Info("OnLoginSuccess userCode :: " + userData.userCode);
  // The record, the new-user flag and the saved login type are all in place before the event is
  // raised, so listeners that query the manager see the finished login. The saved type, together
  // with the custom id that PlayFabManager stores, is what makes the next start silent.
  loginResponse = userData;
  PlayFabManager* backend = PlayFabManager::Instance();
  isNewUser = backend && backend->isNewAccount();
  engine::Toast::Show(UITextConstants::LOGIN_SUCCESS, 2);
  engine::Preferences::SetInt(PlayerPrefsConstants::LOGIN_TYPE,
                              static_cast<int32_t>(currentMainLoginType));
  engine::Preferences::Save();
  onLoginSuccess.Raise(currentMainLoginType, userData);
  if (loginInitializationTask) loginInitializationTask->CompleteTask();
  // A login is tracked either as a success or as a registration, not as both.
  if (!isNewUser) {
    AppHooks::TrackLoginEvent(LoginStatus::success, "Successfully LoggedIn", currentMainLoginType);
  } else {
    AppHooks::TrackRegistrationEvent(currentMainLoginType);
  }
  // The title may require another app version; checked once per login.
  if (backend) backend->CheckForForceUpdate();
}

// Silent and full logins both end here when the backend refuses them. This handler leaves the
// stored login type in place, so a later start can try the silent login again, unless an
// account-gone error has already erased it.
void LoginManager::OnLoginFail(const Networking::PlayFab::PlayFabError& error) {
  Log::Info("Login failed: " + error.GenerateErrorReport());
  engine::Toast::Show(UITextConstants::LOGIN_FAIL, 3);
  if (loginInitializationTask) loginInitializationTask->CompleteTask();
  AppHooks::HideLoading();
  AppHooks::LoadScene(kLoginScene);
}

void LoginManager::LinkFaceBook() {
  if (currentMainLoginType != LoginType::GOOGLE && currentMainLoginType != LoginType::APPLE) return;
  AppHooks::ShowLoading();
  // Held in a member so that the provider outlives this call while it waits for its answer;
  // OnLogOutEvent also signs it out.
  facebookLogin = std::make_unique<Modules::Auth::FacebookLogin>();
  engine::Ptr<LoginManager> self(this);
  facebookLogin->Login(
      [self](const BaseLoginResponse& response) {
        PlayFabManager* backend = PlayFabManager::Instance();
        if (!self || !backend) return;
        // Copied out of the response, which is only a reference here, because the backend's answer
        // arrives later.
        const std::string facebookId = response.idToken;
        backend->LinkFacebook(
            facebookId,
            [self, facebookId] {
              if (!self) return;
              // Keeps the cached record in step without another login. After a logout the record
              // is gone and there is nothing to update.
              if (self->loginResponse) self->loginResponse->facebook_id = facebookId;
              onFacebookLinkSuccess.Raise();
              AppHooks::HideLoading();
            },
            [](const PlayFabManager::FacebookLinkResponse*) { AppHooks::HideLoading(); });
      },
      [] {
        AppHooks::HideLoading();
        engine::Toast::Show(UITextConstants::FACEBOOK_LINK_FAILED, 3);
      },
      false);
}

void LoginManager::ForceLinkFacebook(GlobalConstants::FacebookLinkType) {
  AppHooks::ShowLoading();
}

// Success leads to the full clean-up in LogOutSuccess. Failure only completes the marker and hides
// the overlay, so the player stays signed in with local data untouched.
void LoginManager::LogOut() {
  AppHooks::ShowLoading();
  logoutInitializationTask.emplace(GlobalConstants::InitializationTaskConstants::LOGOUT_PROGRESS);
  if (!currentMainLogin) {
    // Nothing to sign out of; the local clean-up still applies.
    NativeLogoutSuccess();
    return;
  }
  engine::Ptr<LoginManager> self(this);
  currentMainLogin->LogOut(
      [self] {
        if (self) self->NativeLogoutSuccess();
      },
      [self] {
        if (self) self->NativeLogoutFail();
      });
}

void LoginManager::NativeLogoutSuccess() {
  LogOutSuccess(false);
}

void LoginManager::NativeLogoutFail() {
  engine::Toast::Show(UITextConstants::LOGOUT_FAIL, 3);
  if (logoutInitializationTask) logoutInitializationTask->CompleteTask();
  AppHooks::HideLoading();
}

// Static, so it works without a manager. Deleting all preferences also removes the login type and
// the backend custom id, without which no stored silent login can take place.
void LoginManager::EraseLocalData() {
  engine::Preferences::DeleteAll();
  engine::Preferences::Save();
  // Both save formats: a record left in the other one would be the next guest's start.
  const auto dir = engine::Platform::DataDir();
  engine::Files::Remove(dir / "UserData.json");
  engine::Files::Remove(dir / "UserData.Raririri");
  // The coin changes still owed to the backend belong to the account that left.
  engine::Files::Remove(dir / "WalletJournal.json");
}

// Credentials and files go first and the event comes last, so listeners run when nothing of the
// old account is left on the device. PlayFabManager clears its own cached account data on that
// event. currentMainLoginType is kept, since the event has to name the type that was signed out.
void LoginManager::LogOutSuccess(bool isAccountDeleted) {
  engine::Toast::Show(
      isAccountDeleted ? UITextConstants::ACCOUNT_DELETED : UITextConstants::LOGOUT_SUCCESS, 3);
  if (PlayFabManager* backend = PlayFabManager::Instance())
    backend->Client().ForgetAllCredentials();
  EraseLocalData();
  if (logoutInitializationTask) logoutInitializationTask->CompleteTask();
  loginResponse.reset();
  onLogOutSuccess.Raise(currentMainLoginType);
}

void LoginManager::OnLogOutEvent() {
  AppHooks::ShowLoading();
  logoutInitializationTask.emplace(GlobalConstants::InitializationTaskConstants::LOGOUT_PROGRESS);
  // The providers get empty callbacks because the clean-up below neither waits for their answers
  // nor depends on them.
  if (currentMainLogin) currentMainLogin->LogOut({}, {});
  if (facebookLogin) facebookLogin->LogOut({}, {});
  LogOutSuccess(true);
}

void LoginManager::DeleteAccount() {
  AppHooks::ShowLoading();
  deleteAccountInitializationTask.emplace(
      GlobalConstants::InitializationTaskConstants::DELETE_ACCOUNT_PROGRESS);
  PlayFabManager* backend = PlayFabManager::Instance();
  engine::Ptr<LoginManager> self(this);
  // Shared by the missing-backend case and a refused deletion. The overlay is hidden and the popup
  // shown even if the manager is gone; only the marker needs it. Local data is not erased on this
  // path.
  auto failed = [self] {
    AppHooks::HideLoading();
    if (self && self->deleteAccountInitializationTask)
      self->deleteAccountInitializationTask->CompleteTask();
    AppHooks::ShowPopup({"", "Failed to delete account. Please try again.", "Okay", {}});
  };
  if (!backend) {
    failed();
    return;
  }
  backend->DeleteUserAccount(
      [self] {
        if (!self) return;
        if (PlayFabManager* b = PlayFabManager::Instance()) b->Client().ForgetAllCredentials();
        // Erased only after the backend has confirmed the deletion.
        EraseLocalData();
        if (self->deleteAccountInitializationTask)
          self->deleteAccountInitializationTask->CompleteTask();
        if (self->currentMainLogin) self->currentMainLogin->LogOut({}, {});
        onAccountDeleted.Raise();
      },
      failed);
}

}  // namespace Game::Managers
