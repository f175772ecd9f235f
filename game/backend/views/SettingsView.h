#pragma once
#include <string>

#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UIEvent.h"
#include "game/backend/auth/FacebookSettingsData.h"
#include "game/frame/constants/LoginType.h"
#include "game/ui/UIViewBase.h"
#include "game/ui/popup/TwoButtonPopupView.h"

namespace Game::UI {

// The lobby's settings: music and sound, the marketing opt-in, the support and legal pages,
// data export, logout, account deletion and Facebook linking. Runs the policy check the first
// time it shows.
class SettingsView : public UIViewBase {
 public:
  engine::Ptr<engine::Toggle> musicToggle, sfxToggle, marketingOptInToggle;
  engine::Ptr<engine::Image> musicToggleOffImage, sfxToggleOffImage, marketingOptInToggleOffImage;
  engine::Ptr<engine::Button> overLay, googleLoginButton, appleLoginButton, linkFacebookButton,
      deleteAccountButton, termAndConditionButton, privacyPolicyButton, contactUsButton,
      exportDataButton, logOutButton, closeButton;
  engine::Ptr<Popup::TwoButtonPopupView> deleteAccountConfirmPopupView;
  engine::Ptr<engine::Text> signUpBonusText, versionText;
  Modules::Auth::FacebookSettingsData facebookSettingsData;
  GlobalConstants::LoginType currentLoginType = GlobalConstants::LoginType::Guest;

  // Shows the buttons the login type allows.
  void Init();
  // The consent check, against the title's current versions.
  void CheckForLatestPolicyVersions();
  void Load() override;
  void HideView();
  void DisableLinkFacebook();

  // The confirmation's two lines: DELETE_ACCOUNT_MESSAGE split at its line break.
  static std::vector<std::string> DeleteAccountMessageLines();

  // Builds the hidden view under `parent` (a canvas at its top-left) and registers it.
  static SettingsView* Build(engine::SceneObject* parent);

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void OnMusic(bool isOn);
  void OnSound(bool isOn);
  void OnMarketing(bool isOn);
  void OnExportData();
  void OnLogOut();
  void OnLinkFacebook();
  void OnDeleteAccount();
  void ShowMarketingOff();
  // Places the account buttons that show in centred rows, so a hidden one leaves no hole.
  void LayOutAccountButtons();
  // The switch follows an answer given on the consent panel.
  void OnMarketingAnswered(bool optedIn);
  // Runs `action` when the backend answers, else toasts "Check Internet Connection!!".
  static void WhenOnline(std::function<void()> action);

  bool shownOnce_ = false;
  engine::UIEvent<>::Id logOutId_ = 0, overlayId_ = 0, deleteId_ = 0, linkId_ = 0;
};

}  // namespace Game::UI
