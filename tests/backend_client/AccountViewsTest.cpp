// The lobby's account views against the real embedded service: the consent check and its
// panels, the settings' buttons per login type, logout and deletion from the settings.
#include "tests/backend_client/AccountFixture.h"

#include <algorithm>
#include <map>

#include "engine/platform/Preferences.h"
#include "engine/ui/RectTransform.h"
#include "game/backend/auth/DevSignInLogin.h"
#include "game/backend/views/PolicyVersionAgreementView.h"
#include "game/backend/views/SettingsView.h"
#include "game/brisk/sound/AudioManager.h"
#include "game/frame/constants/PlayerPrefsConstants.h"
#include "game/ui/ViewHandler.h"
#include "server/BackendService.h"

namespace lumora::test {
namespace {

using Game::GlobalConstants::PlayerPrefsConstants;
using Game::UI::PolicyVersionAgreementView;
using Game::UI::SettingsView;

// Builds the settings and consent views on a bare canvas and clicks their buttons while a real
// backend service answers. A test usually sets the title's versions, starts the app, signs in,
// calls BuildLobby and then OpenSettings, whose first opening runs the consent check. Changing the
// versions between sign-in and opening is what makes an account look out of date. Results are read
// from the panels' active flags, the stored preferences and the journal. After Restart the lobby
// has to be built again before the view pointers are used.
class AccountViewsTest : public AccountFixture {
 protected:
  void SetTitle(const std::map<std::string, std::string>& values) {
    server::ServiceOptions options;
    options.dbPath = (dir_ / "backend.db").string();
    // A second, short-lived service on the same database file as the game's. It writes the title
    // values there and is gone when the function returns, so versions can change while the app is
    // running.
    server::BackendService service(options);
    for (const auto& [key, value] : values) service.SetTitleValue(key, value);
  }
  void SetVersions(const std::string& terms, const std::string& privacy,
                   const std::string& marketing) {
    SetTitle({{"terms_and_condition_version", terms},
              {"privacy_policy_version", privacy},
              {"marketing_consent_version", marketing}});
  }

  // The lobby's canvas with the view stack, the consent layer and the settings.
  void BuildLobby() {
    canvas_ = engine::RectTransform::CreateObject("Canvas", nullptr, {0, 0}, {1920, 1080});
    // The canvas stays inactive while the views are added, so they come alive together, with the
    // view handler already in place.
    canvas_->SetActive(false);
    canvas_->AddComponent<Game::UI::ViewHandler>();
    consent_ = PolicyVersionAgreementView::Build(canvas_);
    settings_ = SettingsView::Build(canvas_);
    canvas_->SetActive(true);
    Step();
  }
  // Opens the settings (its first opening runs the consent check) and lets the backend answer.
  void OpenSettings() {
    Game::UI::ViewHandler::Instance()->Load(Game::GlobalConstants::UIViewType::Settings);
    Settle();
  }
  static void Click(const engine::Ptr<engine::Button>& b) { b->OnClick().Invoke(); }

  // The names come in a fixed order, both, terms, privacy, marketing, and the expected lists must
  // follow it. ActiveSelf reads the panel's own flag, so the result doesn't depend on whether the
  // layer's canvas is enabled.
  std::vector<std::string> ShownPanels() const {
    std::vector<std::string> shown;
    auto check = [&](const engine::Ptr<engine::SceneObject>& p, const char* name) {
      if (p->ActiveSelf()) shown.push_back(name);
    };
    check(consent_->privacyPolicyTnCAgreementPanel, "both");
    check(consent_->TnCAgreementPanel, "terms");
    check(consent_->privacyPolicyPanel, "privacy");
    check(consent_->marketingConsentAgreementPanel, "marketing");
    return shown;
  }
  int MarketingOptIn() const {
    // A missing key reads as 1. An expected 1 can therefore mean that nothing was stored, while 0
    // proves a stored refusal.
    return engine::Preferences::GetInt(PlayerPrefsConstants::MARKETING_OPT_IN, 1);
  }
  size_t ConsentCalls() const { return journal_->Named("updateUserConsentVersion").size(); }

  engine::SceneObject* canvas_ = nullptr;
  PolicyVersionAgreementView* consent_ = nullptr;
  SettingsView* settings_ = nullptr;
};

struct ConsentCase {
  const char* name;
  std::string terms, privacy;  // the title's versions after the account was made under t1 / p1
  std::vector<std::string> panels;
  int storedOptIn;  // a changed policy asks for marketing again, stored as out meanwhile
};

class ConsentCheckTest : public AccountViewsTest,
                         public ::testing::WithParamInterface<ConsentCase> {};

TEST_P(ConsentCheckTest, OpensThePanelsOfTheVersionsThatChanged) {
  SetVersions("t1", "p1", "m1");
  StartApp();
  SignIn(LoginType::GOOGLE);  // a new account accepts the versions of its day, not marketing
  // The account has accepted t1 and p1 by now, so only what differs from those counts as changed.
  // Marketing stays at m1 and is still asked for, as sign-up didn't accept it.
  SetVersions(GetParam().terms, GetParam().privacy, "m1");
  BuildLobby();
  OpenSettings();
  EXPECT_EQ(ShownPanels(), GetParam().panels);
  EXPECT_TRUE(consent_->canvas->Enabled());
  EXPECT_EQ(MarketingOptIn(), GetParam().storedOptIn);
  // Off in each case, even for OnlyMarketingIsNew, where the preference reads 1: until the player
  // answers, the switch doesn't follow the preference.
  EXPECT_FALSE(settings_->marketingOptInToggle->IsOn());
  EXPECT_FALSE(Game::Managers::LoginManager::Instance()->IsNewUser());
}

// With t1 and p1 accepted, t2/p1 opens the terms panel, t1/p2 the privacy panel, and t2/p2 the
// combined one in place of the two. Marketing follows in every case, but the preference drops to 0
// only when a policy changed.
INSTANTIATE_TEST_SUITE_P(
    Versions, ConsentCheckTest,
    ::testing::Values(ConsentCase{"OnlyMarketingIsNew", "t1", "p1", {"marketing"}, 1},
                      ConsentCase{"NewerTerms", "t2", "p1", {"terms", "marketing"}, 0},
                      ConsentCase{"NewerPrivacy", "t1", "p2", {"privacy", "marketing"}, 0},
                      ConsentCase{"BothNewer", "t2", "p2", {"both", "marketing"}, 0},
                      // Versions are compared as exact strings: an older one differs too.
                      ConsentCase{"OlderTerms", "t0", "p1", {"terms", "marketing"}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AccountViewsTest, AnsweredVersionsAreNotAskedAgainAndAReturningPlayerOnlySeesTheSwitchOff) {
  SetVersions("t1", "p1", "m1");
  StartApp();
  SignIn(LoginType::GOOGLE);
  BuildLobby();
  OpenSettings();
  // Only marketing is open, because the versions haven't moved since sign-up; accepting it should
  // therefore close the whole layer.
  ASSERT_EQ(ShownPanels(), std::vector<std::string>{"marketing"});
  Click(consent_->acceptingMarketingConsentButton);
  Settle();
  EXPECT_TRUE(ShownPanels().empty());
  EXPECT_FALSE(consent_->canvas->Enabled());
  EXPECT_EQ(MarketingOptIn(), 1);
  // The switch behind the panel follows the answer at once.
  EXPECT_TRUE(settings_->marketingOptInToggle->IsOn());
  EXPECT_FALSE(settings_->marketingOptInToggleOffImage->Owner()->ActiveSelf());

  // Next run: everything accepted is equal, nothing opens.
  Restart();
  SignIn(LoginType::GOOGLE, true);
  BuildLobby();
  OpenSettings();
  EXPECT_TRUE(ShownPanels().empty());
  EXPECT_TRUE(settings_->marketingOptInToggle->IsOn());

  // A new marketing version for a player who is not new: no panel, but the switch shows off.
  SetVersions("t1", "p1", "m2");
  // The account accepted m1 in the first part, so m2 now differs while terms and privacy still
  // match.
  Restart();
  SignIn(LoginType::GOOGLE, true);
  BuildLobby();
  OpenSettings();
  EXPECT_TRUE(ShownPanels().empty());
  EXPECT_FALSE(settings_->marketingOptInToggle->IsOn());
  EXPECT_TRUE(settings_->marketingOptInToggleOffImage->Owner()->ActiveSelf());
}

TEST_F(AccountViewsTest, TheCombinedPanelWantsBothTicksAndClosesTheLayerOnlyWithTheLastPanel) {
  SetVersions("t1", "p1", "m1");
  StartApp();
  SignIn(LoginType::GOOGLE);
  SetVersions("t2", "p2", "m1");
  BuildLobby();
  OpenSettings();
  // Consent calls made earlier in the test are counted too, so the checks below compare against
  // this number and not against zero.
  const size_t before = ConsentCalls();
  // Ticks only one of the two boxes, so the first click on accept must be refused.
  consent_->privacyPolicyToggle->SetIsOn(true);
  Click(consent_->acceptingPrivacyPolicyTnCButton);
  Settle();
  EXPECT_EQ(ConsentCalls(), before);  // the terms box pulses; nothing is sent
  consent_->termAndConditionToggle->SetIsOn(true);
  Click(consent_->acceptingPrivacyPolicyTnCButton);
  Settle();
  // One request covers both policies; the combined panel doesn't send one for each.
  EXPECT_EQ(ConsentCalls(), before + 1);
  EXPECT_EQ(ShownPanels(), std::vector<std::string>{"marketing"});
  // The combined panel has closed but marketing is still open, so the layer has to stay enabled
  // until that is answered too.
  EXPECT_TRUE(consent_->canvas->Enabled());
  Click(consent_->decliningMarketingConsentButton);
  Settle();
  EXPECT_TRUE(ShownPanels().empty());
  EXPECT_FALSE(consent_->canvas->Enabled());
  EXPECT_EQ(MarketingOptIn(), 0);
}

TEST_F(AccountViewsTest, DecliningTheTermsSignsOutOnceTheBackendRecordedIt) {
  SetVersions("t1", "p1", "m1");
  StartApp();
  SignIn(LoginType::GOOGLE);
  SetVersions("t2", "p1", "m1");
  BuildLobby();
  OpenSettings();
  ASSERT_EQ(ShownPanels(), (std::vector<std::string>{"terms", "marketing"}));
  int logouts = 0;
  auto subscription =
      Game::Managers::LoginManager::onLogOutSuccess.Add([&](LoginType) { ++logouts; });
  Click(consent_->decliningTnCButton);
  EXPECT_EQ(logouts, 0);  // nothing before the answer
  Settle();
  const auto calls = journal_->Named("updateUserConsentVersion");
  // The last call is the refusal just clicked; taking it from the back skips any consent calls
  // sent earlier in the test.
  EXPECT_EQ(calls.back().args.at("configType"), 1);
  EXPECT_EQ(calls.back().args.at("action"), 0);
  EXPECT_EQ(logouts, 1);
  // The logout is a full one: it also erased the stored login type, so the next start won't find
  // an account to reuse.
  EXPECT_FALSE(engine::Preferences::HasKey(PlayerPrefsConstants::LOGIN_TYPE));
}

TEST_F(AccountViewsTest, AGuestIsAskedAboutMarketingOncePerSetOfPreferences) {
  // No versions are set here: what a guest is asked depends on the preferences and not on the
  // title's versions.
  StartApp();
  SignIn(LoginType::Guest);
  BuildLobby();
  OpenSettings();
  EXPECT_EQ(ShownPanels(), std::vector<std::string>{"marketing"});
  // Read with a default of 0, so 1 proves that the question was noted as asked. The note is there
  // before the player answers.
  EXPECT_EQ(engine::Preferences::GetInt(PlayerPrefsConstants::GUEST_MARKETING_OPT_IN, 0), 1);
  Click(consent_->decliningMarketingConsentButton);
  Settle();
  EXPECT_EQ(MarketingOptIn(), 0);

  // Preferences outlive a restart, so both the note and the refusal are still there for the second
  // run.
  Restart();
  SignIn(LoginType::Guest, true);
  BuildLobby();
  OpenSettings();
  EXPECT_TRUE(ShownPanels().empty());
  EXPECT_FALSE(settings_->marketingOptInToggle->IsOn());  // the stored answer
}

struct ButtonsCase {
  const char* name;
  LoginType type;
  // The trailing underscore in export_ is needed because export is a C++ keyword.
  bool logOut, export_, bonus, deleteAccount;
};

class SettingsButtonsTest : public AccountViewsTest,
                            public ::testing::WithParamInterface<ButtonsCase> {};

TEST_P(SettingsButtonsTest, ShowWhatTheLoginTypeAllows) {
  StartApp();
  SignIn(GetParam().type);
  BuildLobby();
  OpenSettings();
  EXPECT_EQ(settings_->logOutButton->Owner()->ActiveSelf(), GetParam().logOut);
  EXPECT_EQ(settings_->exportDataButton->Owner()->ActiveSelf(), GetParam().export_);
  EXPECT_EQ(settings_->signUpBonusText->Owner()->ActiveSelf(), GetParam().bonus);
  EXPECT_EQ(settings_->deleteAccountButton->Owner()->ActiveSelf(), GetParam().deleteAccount);
  // No Facebook sign-in on this platform: never offered.
  EXPECT_FALSE(settings_->linkFacebookButton->Owner()->ActiveSelf());
}

// A guest gets the sign-up bonus text but neither logout nor export; a Google account has it the
// other way round. Both can delete the account.
INSTANTIATE_TEST_SUITE_P(
    LoginTypes, SettingsButtonsTest,
    ::testing::Values(ButtonsCase{"Guest", LoginType::Guest, false, false, true, true},
                      ButtonsCase{"Google", LoginType::GOOGLE, true, true, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

struct LayoutCase {
  const char* name;
  LoginType type;
  bool facebookOffered, linkedAfterwards;
  std::vector<size_t> rowSizes;  // shown account buttons per row, top to bottom
};

class SettingsLayoutTest : public AccountViewsTest,
                           public ::testing::WithParamInterface<LayoutCase> {};

// The account buttons that show sit in centred rows at the link row's spacing, straight under
// it: a hidden button leaves no hole in its row and an empty row no hole in the box.
TEST_P(SettingsLayoutTest, TheButtonsThatShowCloseUp) {
  const LayoutCase& c = GetParam();
  StartApp();
  SignIn(c.type);
  BuildLobby();
  // Has to be set after BuildLobby, which creates the view, and before the opening, which decides
  // what to show.
  settings_->facebookSettingsData.facebookLoginEnabled = c.facebookOffered;
  OpenSettings();
  // Hides the link button after the rows were already laid out, so this case checks that they
  // close up again and not just that they start out right.
  if (c.linkedAfterwards) settings_->DisableLinkFacebook();

  const engine::Vec2 contact = settings_->contactUsButton->Owner()->Position();
  const engine::Vec2 privacy = settings_->privacyPolicyButton->Owner()->Position();
  // The link row gives the expected spacing, so the test holds for other button sizes and gaps. It
  // relies on the privacy button standing to the right of the contact button.
  const float pitchX = privacy.x - contact.x;
  // The map sorts by y, so the loop below walks the rows from the top down. Buttons share a row
  // only if their y is exactly equal.
  std::map<float, std::vector<float>> rows;  // y -> x of the shown buttons
  for (const auto& b : {settings_->exportDataButton, settings_->linkFacebookButton,
                        settings_->logOutButton, settings_->deleteAccountButton})
    if (b->Owner()->ActiveSelf())
      rows[b->Owner()->Position().y].push_back(b->Owner()->Position().x);

  // Rows one under the other: the same step each time, less than two buttons' height (a row
  // left empty would double it).
  const float height =
      settings_->contactUsButton->Owner()->GetComponent<engine::RectTransform>()->LocalRect().h;
  std::vector<size_t> sizes;
  float above = contact.y, step = 0;
  for (auto& [y, xs] : rows) {
    sizes.push_back(xs.size());
    // The first row sets the step, measured from the link row; each later row must repeat it. Zero
    // means not measured yet.
    if (step == 0) step = y - above;
    EXPECT_FLOAT_EQ(y - above, step) << "row at " << y;
    EXPECT_LT(y - above, 2 * height) << "row at " << y;
    above = y;
    std::sort(xs.begin(), xs.end());
    // Centred means symmetric about x = 0: three buttons stand at -pitch, 0 and +pitch, two at
    // half a pitch either side, and a single one at 0.
    EXPECT_FLOAT_EQ(xs.front(), -xs.back()) << "row at " << y << " is centred";
    for (size_t i = 1; i < xs.size(); ++i) EXPECT_FLOAT_EQ(xs[i] - xs[i - 1], pitchX);
  }
  EXPECT_EQ(sizes, c.rowSizes);
  // After the loop, above holds the y of the lowest row, so the bonus text must stand below all
  // the buttons.
  if (settings_->signUpBonusText->Owner()->ActiveSelf()) {
    EXPECT_GT(settings_->signUpBonusText->Owner()->Position().y, above);
  }
}

// A guest shows just the delete button, even with Facebook offered. Google shows export, logout
// and delete, three buttons as 2 + 1; the link button makes four, as 3 + 1. Once linked it is
// hidden again and the rows return to 2 + 1.
INSTANTIATE_TEST_SUITE_P(
    LoginTypes, SettingsLayoutTest,
    ::testing::Values(LayoutCase{"Guest", LoginType::Guest, true, false, {1}},
                      LayoutCase{"GoogleWithoutFacebook", LoginType::GOOGLE, false, false, {2, 1}},
                      LayoutCase{"GoogleOfferedFacebook", LoginType::GOOGLE, true, false, {3, 1}},
                      LayoutCase{"GoogleJustLinked", LoginType::GOOGLE, true, true, {2, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AccountViewsTest, TheDeleteQuestionShowsBothHalvesOfItsMessage) {
  const auto lines = SettingsView::DeleteAccountMessageLines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], "Are you sure you want to delete your account? ");
  // rfind with position 0 can match only at the very start, so this is a prefix check; the rest of
  // the line may change freely.
  EXPECT_EQ(lines[1].rfind(" There will be no way to recover it.", 0), 0u);
}

struct EndCase {
  const char* name;
  LoginType type;
  bool deletion;
  const char* devName;  // signs in as --dev-signin NAME does; null: the test's Google account
};

class AccountEndTest : public AccountViewsTest, public ::testing::WithParamInterface<EndCase> {
 protected:
  void TearDown() override {
    // The developer sign-in is static state that outlives the fixture, so it must be switched off
    // here or the next test would still find it enabled.
    Game::Modules::Auth::DevSignInLogin::Disable();
    AccountViewsTest::TearDown();
  }
};

TEST_P(AccountEndTest, LogoutAndDeletionFromSettingsWipeEveryPreferenceAndTheSave) {
  const EndCase& c = GetParam();
  if (c.devName) {
    // Comes before StartApp so that the sign-in below already runs with the developer name in
    // force.
    ASSERT_TRUE(Game::Modules::Auth::DevSignInLogin::Enable(c.devName));
  }
  StartApp();
  SignIn(c.type);
  engine::Preferences::SetInt("MusicValue", 0);
  engine::Preferences::SetInt(PlayerPrefsConstants::MARKETING_OPT_IN, 0);
  engine::Preferences::Save();
  // Makes sure there is a save to lose; otherwise the check after the logout or deletion would
  // pass for nothing.
  ASSERT_TRUE(ReadSave());
  BuildLobby();
  OpenSettings();
  ASSERT_TRUE(engine::Preferences::HasKey(PlayerPrefsConstants::LOGIN_TYPE));
  int ends = 0;
  // Both events feed one counter, so the later check for exactly 1 also fails if a deletion
  // announces a logout on top of itself.
  auto loggedOut = Game::Managers::LoginManager::onLogOutSuccess.Add([&](LoginType) { ++ends; });
  auto deleted = Game::Managers::LoginManager::onAccountDeleted.Add([&] { ++ends; });
  if (c.deletion) {
    Click(settings_->deleteAccountButton);
    // The first click only opens the question; the popup's first button is the one that confirms
    // the deletion.
    Click(settings_->deleteAccountConfirmPopupView->firstButton);
  } else {
    Click(settings_->logOutButton);
  }
  ASSERT_TRUE(Pump([&] { return ends > 0; }));
  Settle();
  EXPECT_EQ(ends, 1);
  EXPECT_FALSE(ReadSave());
  // These keys are checked by name so that a failure says which one was left; the check of the
  // stored file below covers all the others.
  for (const char* key : std::initializer_list<const char*>{
           "MusicValue", PlayerPrefsConstants::MARKETING_OPT_IN, PlayerPrefsConstants::LOGIN_TYPE,
           PlayerPrefsConstants::GUEST_MARKETING_OPT_IN})
    EXPECT_FALSE(engine::Preferences::HasKey(key)) << key;
  // Nothing at all is left in the stored preferences.
  const auto stored = engine::Files::ReadAll(engine::Preferences::FilePath());
  // No file at all counts as erased too. If there is one, it must hold an empty object.
  if (stored) {
    // Parsing with exceptions off turns broken JSON into a discarded value, which is not an
    // object, so a damaged file fails the check below instead of throwing.
    const auto prefs = nlohmann::json::parse(*stored, nullptr, false);
    EXPECT_TRUE(prefs.is_object() && prefs.empty()) << *stored;
  }
  if (c.deletion) {
    EXPECT_FALSE(journal_->Named("deleteUserAccount").empty());
  }
}

// Logout is tried only with Google types, as the settings show a guest no logout button. The two
// cases named ana repeat deletion and logout through the developer sign-in.
INSTANTIATE_TEST_SUITE_P(
    Ends, AccountEndTest,
    ::testing::Values(EndCase{"GuestDeletes", LoginType::Guest, true, nullptr},
                      EndCase{"GoogleDeletes", LoginType::GOOGLE, true, nullptr},
                      EndCase{"GoogleLogsOut", LoginType::GOOGLE, false, nullptr},
                      EndCase{"DevSignInDeletes", LoginType::GOOGLE, true, "ana"},
                      EndCase{"DevSignInLogsOut", LoginType::GOOGLE, false, "ana"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace lumora::test
