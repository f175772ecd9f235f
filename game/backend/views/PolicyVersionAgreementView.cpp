/*
 * Drives the consent panels from the version check to the recorded answer.
 * CheckForLatestPolicyVersions asks a guest about marketing straight away and otherwise fetches
 * the current versions, which CompareVersions sets against the player record to choose the panels.
 * The panels share one canvas, switched on before a panel is shown and off again once none is
 * left. Answers go through the backend's UpdateConsentVersions, and what follows (closing, signing
 * out, storing the preference) waits for its success callback, so a failed request leaves the
 * panel open for another try. Build creates the tree inactive, fills in the view's handles and
 * then activates it.
 */
#include "game/backend/views/PolicyVersionAgreementView.h"

#include "engine/platform/Platform.h"
#include "engine/platform/Preferences.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Assets.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/backend/LoginManager.h"
#include "game/backend/PlayFabManager.h"
#include "game/frame/constants/Constants.h"
#include "game/frame/constants/PlayerPrefsConstants.h"
#include "game/progression/UserDataManager.h"
#include "game/ui/UIBuilder.h"

namespace Game::UI {

using GlobalConstants::Constants;
using GlobalConstants::PlayerPrefsConstants;
using Managers::PlayFabManager;

namespace {
// A missing button is skipped, so a layout may leave some out. The listener is not removed again,
// which suits OnStart's single round of wiring.
void Connect(const engine::Ptr<engine::Button>& button, std::function<void()> action) {
  if (button) button->OnClick().AddListener(std::move(action));
}
void Show(const engine::Ptr<engine::SceneObject>& panel, bool on) {
  if (panel) panel->SetActive(on);
}
// Reads the panel's own flag, so the state of the canvas does not matter here; a missing panel
// counts as hidden.
bool Shown(const engine::Ptr<engine::SceneObject>& panel) {
  return panel && panel->ActiveSelf();
}
}  // namespace

// Both accept paths check their ticks before anything is sent, while the decline and marketing
// buttons send at once. The link buttons open a page and change neither a panel nor a stored
// answer; that includes the withdrawal button, which records nothing itself.
void PolicyVersionAgreementView::OnStart() {
  Connect(acceptingPrivacyPolicyTnCButton, [this] { AcceptCombined(); });
  Connect(decliningPrivacyPolicyTnCButton, [this] { Decline(PrivacyPolicyTnC); });
  Connect(acceptingTnCButton, [this] {
    AcceptSingle(termAndConditionSingleToggle, TermAndCondition, TnCAgreementPanel);
  });
  Connect(decliningTnCButton, [this] { Decline(TermAndCondition); });
  Connect(acceptingPrivacyPolicyButton,
          [this] { AcceptSingle(privacyPolicySingleToggle, PrivacyPolicy, privacyPolicyPanel); });
  Connect(decliningPrivacyPolicyButton, [this] { Decline(PrivacyPolicy); });
  Connect(acceptingMarketingConsentButton, [this] { AnswerMarketing(1); });
  Connect(decliningMarketingConsentButton, [this] { AnswerMarketing(0); });
  Connect(withdrawingMarketingConsentButton,
          [] { engine::Platform::OpenLink(Constants::MARKETING_CONSENT_WITHDRAWAL_URL()); });
  for (auto& b : privacyPolicyButtons)
    Connect(b, [] { engine::Platform::OpenLink(Constants::PRIVACY_POLICY_URL()); });
  for (auto& b : TnCButtons)
    Connect(b, [] { engine::Platform::OpenLink(Constants::TERM_CONDITION_URL()); });
  Connect(termAndConditionKeychangesButton,
          [] { engine::Platform::OpenLink(Constants::TERM_CONDITION_KEYCHANGES_URL()); });
  Connect(privacyPolicyKeychangesButton,
          [] { engine::Platform::OpenLink(Constants::PRIVACY_POLICY_KEYCHANGES_URL()); });
}

// The four Show methods add a panel without hiding the others, so two can be up together:
// CompareVersions opens a policy panel and the marketing panel in one pass.
void PolicyVersionAgreementView::ShowPrivacyPolicyTnCAgreement() {
  EnableCanvas();
  Show(privacyPolicyTnCAgreementPanel, true);
}
void PolicyVersionAgreementView::ShowTnCAgreement() {
  EnableCanvas();
  Show(TnCAgreementPanel, true);
}
void PolicyVersionAgreementView::ShowPrivacyPolicyAgreement() {
  EnableCanvas();
  Show(privacyPolicyPanel, true);
}
void PolicyVersionAgreementView::ShowMarketingConsentAgreement() {
  EnableCanvas();
  Show(marketingConsentAgreementPanel, true);
}

void PolicyVersionAgreementView::EnableCanvas() {
  if (canvas) canvas->SetEnabled(true);
}

// Hide the answered panel before calling this. A panel whose flag is still set makes it return
// early and the canvas stays on. With the privacy and marketing panels both up, the first answer
// leaves the canvas on and the second switches it off.
void PolicyVersionAgreementView::DisableCanvas() {
  if (Shown(privacyPolicyTnCAgreementPanel) || Shown(TnCAgreementPanel) ||
      Shown(privacyPolicyPanel) || Shown(marketingConsentAgreementPanel))
    return;
  if (canvas) canvas->SetEnabled(false);
}

// Draws the eye to a tick that is still missing. The running tween is killed and the scale put
// back to 1 first; otherwise a quick second press would start from a half-grown size and settle
// there. Two yoyo loops of 0.2 s take the toggle to 1.25 and back to 1 in 0.4 s, and the link ties
// the tween to the toggle's object.
void PolicyVersionAgreementView::Pulse(engine::Toggle* toggle) {
  if (!toggle) return;
  engine::Tweens::Kill(toggle->Owner());
  toggle->Owner()->SetScale(1.0f);
  engine::Tween::Scale(toggle->Owner(), 1.25f, 0.2f)
      ->SetEase(engine::Ease::InSine)
      ->SetLoops(2, engine::LoopType::Yoyo)
      ->SetLink(toggle->Owner());
}

// Shared end of an accepted policy. The panel goes first because DisableCanvas looks at the panel
// flags; then the user details are requested again, as the accept has just changed the record on
// the server. Both callbacks are left empty, so nothing here waits for that answer.
void PolicyVersionAgreementView::ClosePanel(const engine::Ptr<engine::SceneObject>& panel) {
  Show(panel, false);
  DisableCanvas();
  if (auto* users = Managers::UserDataManager::Instance()) users->GetUserDetailsFromServer({}, {});
}

// Needs both ticks, checked in the order terms, privacy. With neither set, just the terms toggle
// pulses, and the privacy one gets its turn on the next press. A toggle that is not assigned does
// not block the accept. Both policies are then recorded by one request with type 3 and action 1.
void PolicyVersionAgreementView::AcceptCombined() {
  if (termAndConditionToggle && !termAndConditionToggle->IsOn())
    return Pulse(termAndConditionToggle.Get());
  if (privacyPolicyToggle && !privacyPolicyToggle->IsOn()) return Pulse(privacyPolicyToggle.Get());
  auto* backend = PlayFabManager::Instance();
  if (!backend) return;
  // The answer may arrive after the view is gone, so the callback holds a checked handle instead
  // of a bare `this`.
  engine::Ptr<PolicyVersionAgreementView> self = this;
  backend->UpdateConsentVersions(PrivacyPolicyTnC, 1,
                                 [self] {
                                   if (self) self->ClosePanel(self->privacyPolicyTnCAgreementPanel);
                                 },
                                 {});
}

// The caller supplies the toggle, the type and the panel that belong together; a mismatch would
// record one policy and close the panel of another. `panel` arrives as a reference to a member,
// but the callback captures its own copy of the handle, so it does not depend on that reference
// later.
void PolicyVersionAgreementView::AcceptSingle(const engine::Ptr<engine::Toggle>& toggle,
                                              int configType,
                                              const engine::Ptr<engine::SceneObject>& panel) {
  if (toggle && !toggle->IsOn()) return Pulse(toggle.Get());
  auto* backend = PlayFabManager::Instance();
  if (!backend) return;
  engine::Ptr<PolicyVersionAgreementView> self = this;
  backend->UpdateConsentVersions(configType, 1,
                                 [self, panel] {
                                   if (self) self->ClosePanel(panel);
                                 },
                                 {});
}

// Takes no tick into account and sends action 0. The callback captures nothing from the view, so
// the sign-out happens even if the view has been destroyed by then. If the request fails, the
// player stays signed in with the panel still open.
void PolicyVersionAgreementView::Decline(int configType) {
  auto* backend = PlayFabManager::Instance();
  if (!backend) return;
  // Only once the backend has recorded the decline.
  backend->UpdateConsentVersions(configType, 0,
                                 [] {
                                   if (auto* login = Managers::LoginManager::Instance())
                                     login->LogOut();
                                 },
                                 {});
}

// `action` is 1 for yes and 0 for no, and the same number is sent to the backend and stored as the
// preference. Unlike ClosePanel, this path does not request the user details again.
void PolicyVersionAgreementView::AnswerMarketing(int action) {
  auto* backend = PlayFabManager::Instance();
  if (!backend) return;
  engine::Ptr<PolicyVersionAgreementView> self = this;
  backend->UpdateConsentVersions(MarketingConsent, action,
                                 [self, action] {
                                   // Stored and saved before the event is raised, so a listener
                                   // that reads the preference finds the new answer. These steps
                                   // come before the check of `self` because the answer counts
                                   // even when the view no longer exists; only the panel work
                                   // needs the view.
                                   engine::Preferences::SetInt(
                                       PlayerPrefsConstants::MARKETING_OPT_IN, action);
                                   engine::Preferences::Save();
                                   OnMarketingAnswered.Raise(action == 1);
                                   if (!self) return;
                                   Show(self->marketingConsentAgreementPanel, false);
                                   self->DisableCanvas();
                                 },
                                 {});
}

// For a guest the versions are not fetched and `marketingOff` is not called. Without a user
// manager the login type is unknown and the player takes the backend path; without a backend the
// check ends silently.
void PolicyVersionAgreementView::CheckForLatestPolicyVersions(std::function<void()> marketingOff) {
  auto* users = Managers::UserDataManager::Instance();
  if (users && users->CurrentLoginType() == GlobalConstants::LoginType::Guest) {
    // A missing key reads as 0, meaning not asked yet. The 1 is stored when the panel opens, not
    // when it is answered, so a guest who leaves without answering is not asked again.
    if (engine::Preferences::GetInt(PlayerPrefsConstants::GUEST_MARKETING_OPT_IN, 0) == 0) {
      ShowMarketingConsentAgreement();
      engine::Preferences::SetInt(PlayerPrefsConstants::GUEST_MARKETING_OPT_IN, 1);
      engine::Preferences::Save();
    }
    return;
  }
  auto* backend = PlayFabManager::Instance();
  if (!backend) return;
  engine::Ptr<PolicyVersionAgreementView> self = this;
  // The callback is moved into the closure because the parameter is gone by the time the versions
  // arrive. If the view is gone too, the comparison is dropped.
  backend->FetchConsentVersions([self, marketingOff = std::move(marketingOff)](
                                    const Networking::PlayFab::Data::UserConfigData& v) {
    if (self) self->CompareVersions(v, marketingOff);
  });
}

// Goes with each changed policy: the marketing question opens beside the policy panel and the
// preference falls to 0 until AnswerMarketing stores a new answer. A player who had opted in
// therefore counts as opted out in the meantime, and `marketingOff` brings the settings switch in
// line.
void PolicyVersionAgreementView::AskForMarketing(const std::function<void()>& marketingOff) {
  ShowMarketingConsentAgreement();
  engine::Preferences::SetInt(PlayerPrefsConstants::MARKETING_OPT_IN, 0);
  engine::Preferences::Save();
  if (marketingOff) marketingOff();
}

// Versions are compared as plain strings for equality, so an older current version counts as a
// change just like a newer one, and an accepted version that is still empty differs from any that
// is set. For example, accepted privacy "1" and terms "2" against current "2" and "2" opens the
// privacy panel alone. Does nothing until the player record has been loaded.
void PolicyVersionAgreementView::CompareVersions(
    const Networking::PlayFab::Data::UserConfigData& current,
    const std::function<void()>& marketingOff) {
  auto* backend = PlayFabManager::Instance();
  if (!backend || !backend->userData()) return;
  // A reference into the backend's record, read again after `marketingOff` may have run. That
  // callback must not replace or drop the record.
  const auto& accepted = *backend->userData();
  const bool privacyDiffers =
      accepted.acceptedPrivacyPolicyVersion != current.privacy_policy_version;
  const bool termsDiffer = accepted.acceptedTncVersion != current.terms_and_condition_version;
  // The combined case has to be tested first, or a change of both policies would be caught by the
  // privacy branch and the terms would not be asked about.
  if (privacyDiffers && termsDiffer) {
    ShowPrivacyPolicyTnCAgreement();
    AskForMarketing(marketingOff);
  } else if (privacyDiffers) {
    ShowPrivacyPolicyAgreement();
    AskForMarketing(marketingOff);
  } else if (termsDiffer) {
    ShowTnCAgreement();
    AskForMarketing(marketingOff);
  }
  // Runs after the policy branches as well, so when a policy and the marketing version both
  // differ, `marketingOff` is called twice in one check. The callback must stand being repeated.
  if (accepted.acceptedMarketingVersion == current.marketing_consent_version) return;
  auto* login = Managers::LoginManager::Instance();
  // A new user gets the marketing panel here, and clearing the flag keeps a later check from
  // opening it again on this ground. Other players are not asked; their switch is just turned off.
  if (login && login->IsNewUser()) {
    ShowMarketingConsentAgreement();
    login->ClearNewUser();
  }
  if (marketingOff) marketingOff();
}

// ---- layout ----------------------------------------------------------------------------------

namespace {
using engine::Color;
using engine::SceneObject;

// A full-screen dimmed panel with a centred box, returned hidden; callers reach the content
// through Find("Box"), so that name must stay. Positions count from the box's centre with y
// growing downwards, hence the header hangs from -height / 2: a height of 560 puts the ribbon at
// -275, the title at -284 and the body at -130.
SceneObject* PanelBox(SceneObject* window, const std::string& name, const std::string& title,
                      const std::string& body, float height) {
  SceneObject* panel = engine::RectTransform::CreateObject(name, window, {0, 0}, {1920, 1080});
  SceneObject* dim = engine::RectTransform::CreateObject("Dim", panel, {0, 0}, {1920, 1080});
  auto* shade = dim->AddComponent<engine::Image>(engine::Assets::LoadSprite("ui/white"),
                                                 Color{0.02f, 0.0f, 0.08f, 0.72f});
  shade->SetType(engine::ImageType::Sliced);
  SceneObject* box = UIBuilder::Panel(panel, "Box", {0, 0}, {1100, height}, "ui/panel_dark");
  // Wide enough for the longest title on one line.
  UIBuilder::Ribbon(box, "Ribbon", {0, -height / 2 + 5}, 800);
  UIBuilder::Label(box, "Title", {0, -height / 2 - 4}, {740, 70}, title, 36, Color::White(), true);
  UIBuilder::Label(box, "Body", {0, -height / 2 + 150}, {960, 150}, body, 32,
                   Color::FromHex(0xd9ccff));
  panel->SetActive(false);
  return panel;
}

// Returns the toggle and hands the button that opens the text back through `link`, which must not
// be null. Within the 900-wide row the box covers x -432 to -368 and the text starts at -360. The
// tick starts off, so consent takes a deliberate press.
engine::Toggle* TickBox(SceneObject* box, const std::string& name, engine::Vec2 at,
                        const std::string& text, engine::Button** link) {
  SceneObject* row = engine::RectTransform::CreateObject(name + "Row", box, at, {900, 80});
  SceneObject* t = engine::RectTransform::CreateObject(name, row, {-400, 0}, {64, 64});
  t->AddComponent<engine::Image>(engine::Assets::LoadSprite("ui/checkbox_off"));
  auto* toggle = t->AddComponent<engine::Toggle>();
  engine::Image* tick = UIBuilder::Icon(t, "Tick", {0, 0}, {64, 64}, "ui/checkbox_on");
  toggle->SetCheckmark(tick);
  toggle->SetIsOnWithoutNotify(false);
  UIBuilder::Label(row, "Text", {-60, 0}, {600, 70}, text, 32);
  *link = UIBuilder::MakeButton(row, "Read", {330, 0}, {200, 70}, "READ", "ui/button_blue", 30);
  return toggle;
}
// The panel of one policy: its tick with a link to the text, what changed, accept and decline.
struct SinglePolicyPanel {
  // Plain pointers that carry the pieces to Build, which stores them in the view's handles.
  SceneObject* panel;
  engine::Toggle* toggle;
  engine::Button *read, *changes, *accept, *decline;
};

SinglePolicyPanel BuildSinglePanel(SceneObject* root, const std::string& name,
                                   const std::string& title, const std::string& policy,
                                   const std::string& toggleName) {
  SinglePolicyPanel p{};
  p.panel = PanelBox(root, name, title,
                     "Please review and accept our updated " + policy + " to keep playing.", 560);
  SceneObject* box = p.panel->Find("Box");
  p.toggle = TickBox(box, toggleName, {0, 20}, "I accept the " + policy, &p.read);
  p.changes = UIBuilder::MakeButton(box, "KeyChanges", {0, 100}, {360, 60}, "What changed?",
                                    "ui/button_grey", 28);
  p.accept =
      UIBuilder::MakeButton(box, "Accept", {200, 190}, {320, 100}, "ACCEPT", "ui/button_green", 40);
  p.decline = UIBuilder::MakeButton(box, "Decline", {-200, 190}, {320, 100}, "DECLINE",
                                    "ui/button_red", 40);
  return p;
}
}  // namespace

// Gives the layer a canvas of its own with its own sorting order, so it does not follow the
// parent's. The panels start hidden and the canvas disabled.
PolicyVersionAgreementView* PolicyVersionAgreementView::Build(SceneObject* parent) {
  using engine::Button;
  SceneObject* root = engine::RectTransform::CreateObject("PolicyVersionAgreementView", parent,
                                                          {960, 540}, {1920, 1080});
  auto* layer = root->AddComponent<engine::Canvas>();
  layer->SetOverrideSorting(true);
  layer->SetSortingOrder(800);
  Button *termsRead = nullptr, *privacyRead = nullptr;

  // Taller than the single panels because it holds two tick rows. They sit 90 apart (-20 and 70)
  // and are 80 high, which leaves 10 between them.
  SceneObject* both = PanelBox(root, "PrivacyPolicyTnCAgreementPanel", "WE'VE UPDATED OUR POLICIES",
                               "Please review and accept our updated Terms of Service and Privacy "
                               "Policy to keep playing.",
                               640);
  SceneObject* bothBox = both->Find("Box");
  engine::Toggle* terms = TickBox(bothBox, "TermAndConditionToggle", {0, -20},
                                  "I accept the Terms of Service", &termsRead);
  engine::Toggle* privacy =
      TickBox(bothBox, "PrivacyPolicyToggle", {0, 70}, "I accept the Privacy Policy", &privacyRead);
  Button* acceptBoth = UIBuilder::MakeButton(bothBox, "Accept", {200, 220}, {320, 100}, "ACCEPT",
                                             "ui/button_green", 40);
  Button* declineBoth = UIBuilder::MakeButton(bothBox, "Decline", {-200, 220}, {320, 100},
                                              "DECLINE", "ui/button_red", 40);

  const SinglePolicyPanel tnc =
      BuildSinglePanel(root, "TnCAgreementPanel", "TERMS OF SERVICE UPDATED", "Terms of Service",
                       "TermAndConditionSingleToggle");
  const SinglePolicyPanel pp =
      BuildSinglePanel(root, "PrivacyPolicyPanel", "PRIVACY POLICY UPDATED", "Privacy Policy",
                       "PrivacyPolicySingleToggle");

  SceneObject* mk = PanelBox(root, "MarketingConsentAgreementPanel", "STAY IN THE LOOP",
                             "May we send you news, offers and bonus coins? You can change this "
                             "any time in Settings.",
                             560);
  SceneObject* mkBox = mk->Find("Box");
  // What the player signs up for, between the question and the answers.
  UIBuilder::Icon(mkBox, "Mail", {-130, 10}, {96, 96}, "icons/mail");
  UIBuilder::Icon(mkBox, "Gift", {0, 0}, {116, 116}, "icons/gift");
  UIBuilder::Icon(mkBox, "Coins", {130, 10}, {96, 96}, "icons/coin");
  Button* acceptMk = UIBuilder::MakeButton(mkBox, "Accept", {200, 120}, {320, 100}, "YES, PLEASE",
                                           "ui/button_green", 36);
  Button* declineMk = UIBuilder::MakeButton(mkBox, "Decline", {-200, 120}, {320, 100}, "NO, THANKS",
                                            "ui/button_red", 36);
  Button* withdraw = UIBuilder::MakeButton(mkBox, "Withdraw", {0, 220}, {460, 60},
                                           "Opt out of ad tracking", "ui/button_grey", 28);

  // The object is inactive while the view is added and its handles are filled. OnStart skips
  // buttons that are missing, so a view started before these assignments would be left with dead
  // buttons.
  root->SetActive(false);
  auto* view = root->AddComponent<PolicyVersionAgreementView>();
  view->canvas = layer;
  view->privacyPolicyTnCAgreementPanel = both;
  view->TnCAgreementPanel = tnc.panel;
  view->privacyPolicyPanel = pp.panel;
  view->marketingConsentAgreementPanel = mk;
  view->termAndConditionToggle = terms;
  view->privacyPolicyToggle = privacy;
  view->termAndConditionSingleToggle = tnc.toggle;
  view->privacyPolicySingleToggle = pp.toggle;
  view->acceptingPrivacyPolicyTnCButton = acceptBoth;
  view->decliningPrivacyPolicyTnCButton = declineBoth;
  view->acceptingTnCButton = tnc.accept;
  view->decliningTnCButton = tnc.decline;
  view->acceptingPrivacyPolicyButton = pp.accept;
  view->decliningPrivacyPolicyButton = pp.decline;
  view->acceptingMarketingConsentButton = acceptMk;
  view->decliningMarketingConsentButton = declineMk;
  view->withdrawingMarketingConsentButton = withdraw;
  // Each list joins the link from the combined panel with the one from the single panel, since
  // both open the same page.
  view->TnCButtons = {termsRead, tnc.read};
  view->privacyPolicyButtons = {privacyRead, pp.read};
  view->termAndConditionKeychangesButton = tnc.changes;
  view->privacyPolicyKeychangesButton = pp.changes;
  // Hiding is done by the canvas, not by the object: the root becomes active so that the view runs
  // and can be found, while nothing is drawn until EnableCanvas.
  layer->SetEnabled(false);
  root->SetActive(true);
  return view;
}

}  // namespace Game::UI
