/*
 * Runs the settings popup: sound and marketing switches, links, and the account buttons that fit
 * the login type. Build assembles it inactive and activates it; OnStart and OnEnable wire the
 * controls, and the first Load runs Init and the policy check. Init decides which account buttons
 * show, then LayOutAccountButtons centres what is left, so visibility has to be settled before
 * layout. The marketing switch mirrors a stored preference that changes once the backend confirms,
 * and code that merely syncs the switch sets it without notifying, to avoid sending another
 * update. Export, log-out and link go through WhenOnline first.
 */
#include "game/backend/views/SettingsView.h"

#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Toast.h"
#include "engine/ui/Assets.h"
#include "engine/ui/RectTransform.h"
#include "game/backend/LoginManager.h"
#include "game/backend/PlayFabManager.h"
#include "game/backend/views/PolicyVersionAgreementView.h"
#include "game/brisk/sound/AudioManager.h"
#include "game/frame/InternetConnectionChecker.h"
#include "game/frame/constants/Constants.h"
#include "game/frame/constants/PlayerPrefsConstants.h"
#include "game/progression/UserDataManager.h"
#include "game/ui/UIBuilder.h"
#include "game/ui/UITextConstants.h"
#include "game/ui/ViewHandler.h"

namespace Game::UI {

using BriskTools::Sound::Core::AudioManager;
using GlobalConstants::Constants;
using GlobalConstants::LoginType;
using GlobalConstants::PlayerPrefsConstants;
using GlobalConstants::UIViewType;
using Managers::LoginManager;
using Managers::PlayFabManager;

namespace {
// The image is the "off" picture, so its visibility is the reverse of the switch.
void ShowOff(const engine::Ptr<engine::Image>& off, bool isOn) {
  if (off) off->Owner()->SetActive(!isOn);
}
void SetButton(const engine::Ptr<engine::Button>& b, bool shown) {
  if (b) b->Owner()->SetActive(shown);
}
// The account buttons' rows under the link row, in the box's coordinates.
constexpr float kAccountRowY = 150, kRowPitch = 110, kButtonPitch = 370, kBonusBelowRow = 85;
// Empty when there is no backend or no player record yet; the links built with it then end without
// a code.
std::string UserCode() {
  auto* backend = PlayFabManager::Instance();
  return backend && backend->userData() ? backend->userData()->userCode : "";
}
}  // namespace

// Cuts at the first line break only, giving one or two entries: "A\nB\nC" becomes "A" and "B\nC".
// The break itself is dropped, as the popup shows the entries in separate texts.
std::vector<std::string> SettingsView::DeleteAccountMessageLines() {
  const std::string text = Core::UITextConstants::DELETE_ACCOUNT_MESSAGE;
  const size_t cut = text.find('\n');
  if (cut == std::string::npos) return {text};
  return {text.substr(0, cut), text.substr(cut + 1)};
}

// Build has assigned the handles before activation, so the version text can be filled here.
void SettingsView::OnCreate() {
  UIViewBase::OnCreate();
  if (auto* handler = ViewHandler::Instance()) handler->RegisterView(this, UIViewType::Settings);
  if (versionText) versionText->SetText("v." + engine::Platform::AppVersion());
}

void SettingsView::OnDestroy() {
  if (auto* handler = ViewHandler::Instance()) handler->UnRegisterView(this, UIViewType::Settings);
}

// Listeners added here stay for the life of the view, unlike those in OnEnable, which are removed
// on disable.
void SettingsView::OnStart() {
  if (musicToggle) musicToggle->OnValueChanged().AddListener([this](bool on) { OnMusic(on); });
  if (sfxToggle) sfxToggle->OnValueChanged().AddListener([this](bool on) { OnSound(on); });
  if (marketingOptInToggle)
    marketingOptInToggle->OnValueChanged().AddListener([this](bool on) { OnMarketing(on); });
  if (contactUsButton)
    contactUsButton->OnClick().AddListener(
        [] { engine::Platform::OpenLink(Constants::SUPPORT_URL()); });
  if (privacyPolicyButton)
    privacyPolicyButton->OnClick().AddListener(
        [] { engine::Platform::OpenLink(Constants::PRIVACY_POLICY_URL()); });
  if (termAndConditionButton)
    termAndConditionButton->OnClick().AddListener(
        [] { engine::Platform::OpenLink(Constants::TERM_CONDITION_URL()); });
  if (closeButton)
    closeButton->OnClick().AddListener([] {
      if (auto* handler = ViewHandler::Instance()) handler->Unload();
    });
  if (exportDataButton) exportDataButton->OnClick().AddListener([this] { OnExportData(); });
  auto* audio = AudioManager::Instance();
  // Build's switches are taken to be on, so only a stored "off" needs applying. The toggle is set
  // silently and the handler called by hand, which makes it run exactly once and also brings up
  // the off image.
  if (audio && !audio->GetMusic() && musicToggle) {
    musicToggle->SetIsOnWithoutNotify(false);
    OnMusic(false);
  }
  if (audio && !audio->GetSound() && sfxToggle) {
    sfxToggle->SetIsOnWithoutNotify(false);
    OnSound(false);
  }
}

// Each subscription here needs its counterpart in OnDisable; a missing one would make the handler
// run twice after the view is enabled again. The events are static and outlive this view.
void SettingsView::OnEnable() {
  Managers::UserDataManager::onUserDataUpdatedPostLogin.Add(this, &SettingsView::Init);
  LoginManager::onFacebookLinkSuccess.Add(this, &SettingsView::DisableLinkFacebook);
  PolicyVersionAgreementView::OnMarketingAnswered.Add(this, &SettingsView::OnMarketingAnswered);
  if (logOutButton) logOutId_ = logOutButton->OnClick().AddListener([this] { OnLogOut(); });
  if (overLay) overlayId_ = overLay->OnClick().AddListener([this] { HideView(); });
  if (deleteAccountButton)
    deleteId_ = deleteAccountButton->OnClick().AddListener([this] { OnDeleteAccount(); });
  if (linkFacebookButton)
    linkId_ = linkFacebookButton->OnClick().AddListener([this] { OnLinkFacebook(); });
}

void SettingsView::OnDisable() {
  Managers::UserDataManager::onUserDataUpdatedPostLogin.Remove(this, &SettingsView::Init);
  LoginManager::onFacebookLinkSuccess.Remove(this, &SettingsView::DisableLinkFacebook);
  PolicyVersionAgreementView::OnMarketingAnswered.Remove(this, &SettingsView::OnMarketingAnswered);
  if (logOutButton) logOutButton->OnClick().RemoveListener(logOutId_);
  if (overLay) overLay->OnClick().RemoveListener(overlayId_);
  if (deleteAccountButton) deleteAccountButton->OnClick().RemoveListener(deleteId_);
  if (linkFacebookButton) linkFacebookButton->OnClick().RemoveListener(linkId_);
}

// Runs on the first showing and again whenever the user data is updated after a login, so it must
// give the right buttons from any earlier state it handles. Without a user manager the player is
// treated as a guest.
void SettingsView::Init() {
  auto* users = Managers::UserDataManager::Instance();
  currentLoginType = users ? users->CurrentLoginType() : LoginType::Guest;
  if (currentLoginType == LoginType::Guest) {
    SetButton(logOutButton, false);
    SetButton(linkFacebookButton, false);
    SetButton(exportDataButton, false);
  } else {
    if (signUpBonusText) signUpBonusText->Owner()->SetActive(false);
    auto* backend = PlayFabManager::Instance();
    // A non-empty facebook_id in the player record means the account is linked already. Otherwise
    // the button appears only if the feature is enabled in the settings data, which is off by
    // default.
    const bool linked = backend && backend->userData() && !backend->userData()->facebook_id.empty();
    if (linked) {
      SetButton(linkFacebookButton, false);
    } else {
      SetButton(linkFacebookButton, facebookSettingsData.facebookLoginEnabled);
    }
    SetButton(logOutButton, true);
    SetButton(deleteAccountButton, true);
  }
  // Build assigns neither of these two buttons; SetButton passes over null handles.
  SetButton(googleLoginButton, false);
  SetButton(appleLoginButton, false);
  // Has to come last, as the layout reads the active flags set above.
  LayOutAccountButtons();
}

// Spreads the visible buttons of each row evenly around x = 0: three stand at -370, 0 and 370, two
// at -185 and 185, one at 0. A row with nothing visible takes no height. For a guest the first row
// is empty, so "Delete account" moves up from y 260 to 150.
void SettingsView::LayOutAccountButtons() {
  const std::vector<std::vector<engine::Ptr<engine::Button>>> rows = {
      {exportDataButton, linkFacebookButton, logOutButton}, {deleteAccountButton}};
  float y = kAccountRowY;
  for (const auto& row : rows) {
    std::vector<engine::SceneObject*> shown;
    for (const auto& b : row)
      if (b && b->Owner()->ActiveSelf()) shown.push_back(b->Owner());
    // Also protects the next line: size() is unsigned, and taking 1 from 0 would wrap to a huge
    // number.
    if (shown.empty()) continue;
    float x = -kButtonPitch * static_cast<float>(shown.size() - 1) / 2;
    for (engine::SceneObject* button : shown) {
      button->SetPosition({x, y});
      x += kButtonPitch;
    }
    y += kRowPitch;
  }
  // `y` already points one row past the last one, so a pitch is taken off first. With two rows it
  // ends at 370 and the text lands at 370 - 110 + 85 = 345; with one row it lands at 235.
  if (signUpBonusText) signUpBonusText->Owner()->SetPosition({0, y - kRowPitch + kBonusBelowRow});
}

void SettingsView::CheckForLatestPolicyVersions() {
  auto* consent = PolicyVersionAgreementView::Instance();
  if (!consent) return;
  engine::Ptr<SettingsView> self = this;
  // The answer can come after the view is gone, hence the handle. The switch is turned off
  // silently, because notifying would run OnMarketing and send a decline the player never made;
  // the off image then has to be updated separately.
  consent->CheckForLatestPolicyVersions([self] {
    if (!self || !self->marketingOptInToggle) return;
    self->marketingOptInToggle->SetIsOnWithoutNotify(false);
    self->ShowMarketingOff();
  });
}

void SettingsView::Load() {
  UIViewBase::Load();
  // The view sits in the lobby hidden, not inactive: its first showing is its first activation.
  if (!shownOnce_) {
    shownOnce_ = true;
    Init();
    CheckForLatestPolicyVersions();
  }
  // A missing preference reads as 1, so the switch shows "on" until an answer is stored. It is
  // read after the policy check, which may have set it to 0, and on each showing, which also
  // undoes a switch position the backend did not accept.
  const bool optedIn = engine::Preferences::GetInt(PlayerPrefsConstants::MARKETING_OPT_IN, 1) == 1;
  if (marketingOptInToggle) marketingOptInToggle->SetIsOnWithoutNotify(optedIn);
  ShowOff(marketingOptInToggleOffImage, optedIn);
}

void SettingsView::HideView() {
  if (auto* handler = ViewHandler::Instance()) handler->Unload();
}

// The row is laid out again because hiding the middle button leaves a hole: "Export data" moves
// from -370 to -185 and "Log out" from 370 to 185.
void SettingsView::DisableLinkFacebook() {
  SetButton(linkFacebookButton, false);
  LayOutAccountButtons();
}

// The consent panel has already recorded and stored this answer, so the switch follows without
// notifying; otherwise OnMarketing would send it a second time.
void SettingsView::OnMarketingAnswered(bool optedIn) {
  if (marketingOptInToggle) marketingOptInToggle->SetIsOnWithoutNotify(optedIn);
  ShowOff(marketingOptInToggleOffImage, optedIn);
}

void SettingsView::ShowMarketingOff() {
  ShowOff(marketingOptInToggleOffImage, false);
}

// Serves the player's switch and the start-up sync in OnStart alike.
void SettingsView::OnMusic(bool isOn) {
  ShowOff(musicToggleOffImage, isOn);
  if (auto* audio = AudioManager::Instance()) audio->SetMusic(isOn);
}

void SettingsView::OnSound(bool isOn) {
  ShowOff(sfxToggleOffImage, isOn);
  if (auto* audio = AudioManager::Instance()) audio->SetSound(isOn);
}

// The image changes at once, the preference only after the backend's success. If the request fails
// or there is no backend, the switch stays where the player put it for now, while the old
// preference stands and returns with the next Load.
void SettingsView::OnMarketing(bool isOn) {
  ShowOff(marketingOptInToggleOffImage, isOn);
  auto* backend = PlayFabManager::Instance();
  if (!backend) return;
  backend->UpdateConsentVersions(
      PolicyVersionAgreementView::MarketingConsent, isOn ? 1 : 0,
      [isOn] {
        engine::Preferences::SetInt(PlayerPrefsConstants::MARKETING_OPT_IN, isOn ? 1 : 0);
        engine::Preferences::Save();
      },
      [] { engine::Log::Info("Failed to update consent versions"); });
}

// Without a checker the action runs at once, as connectivity cannot be tested. Offline, the player
// sees a toast and the action is dropped, not queued. It may run later than the press, so it
// should not lean on a bare pointer to the view.
void SettingsView::WhenOnline(std::function<void()> action) {
  auto* checker = Utility::InternetConnectionChecker::Instance();
  if (!checker) return action();
  checker->CheckInternet(
      std::move(action),
      [] { engine::Toast::Show(Core::UITextConstants::CheckInternetConnection, 2); }, false);
}

void SettingsView::OnExportData() {
  // The code is read when the page opens, not when the button is pressed.
  WhenOnline([] { engine::Platform::OpenLink(Constants::EXPORT_DATA_URL() + UserCode()); });
}

void SettingsView::OnLogOut() {
  WhenOnline([] {
    if (auto* login = LoginManager::Instance()) login->LogOut();
  });
}

void SettingsView::OnLinkFacebook() {
  WhenOnline([] {
    if (auto* login = LoginManager::Instance()) login->LinkFaceBook();
  });
}

// The login type is captured when the popup opens, so a change while it is up does not alter the
// route. `confirm` is a checked handle because either answer may come after the popup is gone.
void SettingsView::OnDeleteAccount() {
  auto* popup = deleteAccountConfirmPopupView.Get();
  if (!popup) return;
  engine::Ptr<Popup::TwoButtonPopupView> confirm = popup;
  // No deletion page is configured, so every login type goes through the in-game deletion;
  // a page set in the deployment settings takes over for signed-in players.
  popup->Show(
      DeleteAccountMessageLines(),
      [confirm, type = currentLoginType] {
        const std::string page = Constants::DELETE_ACCOUNT_URL();
        // Both conditions must hold for the web page: a guest, or an empty page setting, leads to
        // the in-game deletion below.
        if (type != LoginType::Guest && !page.empty()) {
          WhenOnline([page] { engine::Platform::OpenLink(page + UserCode()); });
          return;
        }
        if (confirm) confirm->Hide();
        if (auto* login = LoginManager::Instance()) login->DeleteAccount();
      },
      [confirm] {
        if (confirm) confirm->Hide();
      });
}

// ---- layout ----------------------------------------------------------------------------------

namespace {
using engine::Color;
using engine::SceneObject;

// The button is made with an empty caption because icon and text are placed by hand. Measured from
// its centre, the icon covers x -152 to -98 and the label -95 to 155, inside a width of 340.
engine::Button* LinkButton(SceneObject* box, const std::string& name, engine::Vec2 at,
                           const std::string& label, const char* sprite, const char* icon) {
  engine::Button* b = UIBuilder::MakeButton(box, name, at, {340, 88}, "", sprite);
  UIBuilder::Icon(b->Owner(), "Icon", {-125, 0}, {54, 54}, icon);
  UIBuilder::Label(b->Owner(), "Label", {30, 0}, {250, 70}, label, 28, Color::White(), true);
  return b;
}
}  // namespace

SettingsView* SettingsView::Build(SceneObject* parent) {
  SceneObject* root = UIBuilder::PopupRoot("SettingsView", parent, 600);
  SceneObject* window = root->Find("Root/Window");
  auto* dim = root->Find("Root/Dim");
  // Makes the dimmed background clickable, so that a tap beside the window closes the view through
  // HideView.
  engine::Button* overlay = dim->AddComponent<engine::Button>();
  SceneObject* box = UIBuilder::TitledBox(window, {0, 0}, {1180, 900}, "SETTINGS", 600);
  engine::Button* close = UIBuilder::CornerClose(box, {1180, 900});

  const UIBuilder::Switch music = UIBuilder::SwitchRow(
      box, "MusicToggle", {-170, -300}, "icons/music_on", "icons/music_off", "Music");
  const UIBuilder::Switch sound = UIBuilder::SwitchRow(
      box, "SfxToggle", {-170, -195}, "icons/sound_on", "icons/sound_off", "Sound");
  const UIBuilder::Switch marketing = UIBuilder::SwitchRow(
      box, "MarketingOptInToggle", {-170, -90}, "icons/mail", "icons/lock", "News & offers");

  engine::Button* contact =
      LinkButton(box, "ContactUsButton", {-370, 40}, "Contact us", "ui/button_blue", "icons/mail");
  engine::Button* privacy = LinkButton(box, "PrivacyPolicyButton", {0, 40}, "Privacy Policy",
                                       "ui/button_blue", "icons/shield");
  engine::Button* terms = LinkButton(box, "TermAndConditionButton", {370, 40}, "Terms of Service",
                                     "ui/button_blue", "icons/document");
  // These places match LayOutAccountButtons with each button visible: x steps of 370, rows at 150
  // and 260, the bonus text at 345. Change them together with its constants, because Init moves
  // the buttons to the computed places anyway.
  engine::Button* exportData = LinkButton(box, "ExportDataButton", {-370, 150}, "Export data",
                                          "ui/button_purple", "icons/export");
  engine::Button* facebook = LinkButton(box, "LinkFacebookButton", {0, 150}, "Link Facebook",
                                        "ui/button_purple", "icons/link");
  engine::Button* logOut =
      LinkButton(box, "LogOutButton", {370, 150}, "Log out", "ui/button_orange", "icons/logout");
  engine::Button* del = LinkButton(box, "DeleteAccountButton", {0, 260}, "Delete account",
                                   "ui/button_red", "icons/trash");
  engine::Text* bonus = UIBuilder::Label(box, "SignUpBonusText", {0, 345}, {1000, 50},
                                         "Sign in to keep your coins on every device!", 30,
                                         Color::FromHex(0xffe27a), true);
  engine::Text* version =
      UIBuilder::Label(box, "VersionText", {470, 410}, {200, 40}, "", 26, Color::FromHex(0xb7a8e8));
  // Built under `parent`, beside the settings root and not inside it, so the two are shown and
  // hidden independently.
  Popup::TwoButtonPopupView* confirm = Popup::TwoButtonPopupView::Build(parent);
  // The question's first line is long: one line of it, the rest a little lower.
  if (!confirm->messageTexts.empty() && confirm->messageTexts[0])
    confirm->messageTexts[0]->SetFontSize(32);
  if (confirm->messageTexts.size() > 1 && confirm->messageTexts[1]) {
    engine::SceneObject* second = confirm->messageTexts[1]->Owner();
    second->SetPosition(second->Position() + engine::Vec2{0, 20});
  }

  // Inactive until the handles are set: OnCreate writes the version text and OnEnable hooks up
  // buttons, and both skip null handles without a word.
  root->SetActive(false);
  auto* view = root->AddComponent<SettingsView>();
  view->musicToggle = music.toggle;
  view->musicToggleOffImage = music.off;
  view->sfxToggle = sound.toggle;
  view->sfxToggleOffImage = sound.off;
  view->marketingOptInToggle = marketing.toggle;
  view->marketingOptInToggleOffImage = marketing.off;
  view->overLay = overlay;
  view->closeButton = close;
  view->contactUsButton = contact;
  view->privacyPolicyButton = privacy;
  view->termAndConditionButton = terms;
  view->exportDataButton = exportData;
  view->linkFacebookButton = facebook;
  view->logOutButton = logOut;
  view->deleteAccountButton = del;
  view->signUpBonusText = bonus;
  view->versionText = version;
  view->deleteAccountConfirmPopupView = confirm;
  // Taken over once, at build time. Without a login manager the default stays and the Facebook
  // button remains hidden after Init.
  if (auto* login = LoginManager::Instance())
    view->facebookSettingsData = login->facebookSettingsData;
  root->SetActive(true);
  return view;
}

}  // namespace Game::UI
