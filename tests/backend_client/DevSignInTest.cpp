// The developer sign-in: which names it takes, that the start-up signs in through it as a Google
// account whose custom id is "dev-NAME" (a full login first, a silent one on the next run), and
// that without it the Google login type has no provider.
#include "tests/backend_client/AccountFixture.h"

#include "engine/ui/Canvas.h"
#include "game/backend/auth/DevSignInLogin.h"
#include "game/frame/constants/PlayerPrefsConstants.h"
#include "game/ui/TopView.h"

namespace lumora::test {
namespace {

using Game::GlobalConstants::PlayerPrefsConstants;
using Game::Modules::Auth::DevSignInLogin;

// Checks the developer sign-in from the name filter up to the mark in the top bar. The fixture
// takes away the fake Google provider, so a Google login can work only through DevSignInLogin
// unless a test puts the fake back. Enabling must come before the start or restart that is to use
// it, and the flag is static, so each test switches it off again. StartUpSignIn runs the splash
// screen's own login path, while SignIn is used where the login is only a setup step.
TEST(DevSignInNameTest, TakesShortPlainNamesOnly) {
  struct Case {
    std::string name;
    bool valid;
  };
  // The lengths test both sides of the limit: 32 characters pass, 33 don't. The last name ends in
  // an accented letter, two bytes outside ASCII in UTF-8, and is refused.
  const Case cases[] = {
      {"ana", true},
      {"Dev_01-b", true},
      {std::string(32, 'x'), true},
      {"", false},
      {std::string(33, 'x'), false},
      {"a b", false},
      {"a/b", false},
      {"x'; drop", false},
      {"caf\xc3\xa9", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DevSignInLogin::IsValidName(c.name), c.valid) << '"' << c.name << '"';
    EXPECT_EQ(DevSignInLogin::Enable(c.name), c.valid) << '"' << c.name << '"';
    EXPECT_EQ(DevSignInLogin::IsEnabled(), c.valid);
    // Switched off after each name, or a valid one would leave the flag on and the next refused
    // name would seem to have enabled it.
    DevSignInLogin::Disable();
  }
}

class DevSignInTest : public AccountFixture {
 protected:
  void SetUp() override {
    AccountFixture::SetUp();
    // Must follow the base SetUp, which registers the fake; the null factory then leaves the
    // Google type without a provider.
    LoginManager::RegisterProvider(LoginType::GOOGLE, nullptr);  // the fixture's fake one
  }
  void TearDown() override {
    DevSignInLogin::Disable();
    AccountFixture::TearDown();
  }
  void StartUpSignIn() {
    bool ready = false;
    // Subscribed before the login starts, so the event can't be missed. A failed assert here
    // leaves only this helper; the calling test runs on.
    auto subscription = UserDataManager::onUserDataUpdatedPostLogin.Add([&] { ready = true; });
    LoginManager::Instance()->OnSplashAnimationCompleted();
    ASSERT_TRUE(Pump([&] { return ready; })) << "start-up login never completed";
    Settle();
  }
};

TEST_F(DevSignInTest, StartUpSignsInAsTheDeveloperAccountThenSilentlyOnTheNextRun) {
  ASSERT_TRUE(DevSignInLogin::Enable("ana"));
  StartApp();
  StartUpSignIn();

  const auto login = journal_->Named("loginWithCustomId");
  ASSERT_EQ(login.size(), 1u);
  EXPECT_EQ(login[0].args["customId"], "dev-ana");
  EXPECT_EQ(login[0].args["createAccount"], true);
  EXPECT_EQ(journal_->Named("createNewUser")[0].args["userName"], "ana");
  EXPECT_EQ(LoginManager::Instance()->CurrentLoginType(), LoginType::GOOGLE);
  EXPECT_EQ(UserDataManager::Instance()->CurrentLoginType(), LoginType::GOOGLE);
  EXPECT_EQ(engine::Preferences::GetInt(PlayerPrefsConstants::LOGIN_TYPE), 1);
  // An empty list means that the start-up never fell back to the login scene.
  EXPECT_TRUE(scenesLoaded_.empty());

  Restart();
  StartUpSignIn();
  const auto again = journal_->Named("loginWithCustomId");
  // The journal starts afresh with the restart: one login here, and no createNewUser below
  // although the first run sent one.
  ASSERT_EQ(again.size(), 1u);
  EXPECT_EQ(again[0].args["customId"], "dev-ana");
  EXPECT_EQ(again[0].args["createAccount"], false);
  EXPECT_TRUE(LoginManager::Instance()->IsSilentLogin());
  EXPECT_EQ(journal_->Count("createNewUser"), 0);
}

TEST_F(DevSignInTest, AStoredGuestIsNotSilentlyReusedUnderTheDeveloperAccount) {
  StartApp();
  SignIn(LoginType::Guest);
  // Enabled only after the guest's run, so the restart finds a stored guest login next to a
  // developer name.
  ASSERT_TRUE(DevSignInLogin::Enable("bo"));
  Restart();
  StartUpSignIn();

  const auto login = journal_->Named("loginWithCustomId");
  ASSERT_EQ(login.size(), 1u);
  EXPECT_EQ(login[0].args["customId"], "dev-bo");
  // A silent login would have reused the stored guest; a full one is needed to get an account for
  // dev-bo.
  EXPECT_FALSE(LoginManager::Instance()->IsSilentLogin());
}

TEST_F(DevSignInTest, TheTopBarShowsTheDevMarkOnlyWhileTheDeveloperSignInIsUsed) {
  struct Case {
    const char* what;
    bool devSignIn;
    LoginType login;
    bool mark;
  };
  const Case cases[] = {
      {"developer sign-in", true, LoginType::GOOGLE, true},
      {"a guest, with the flag", true, LoginType::Guest, false},
      {"a guest", false, LoginType::Guest, false},
      {"another Google sign-in", false, LoginType::GOOGLE, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case needs a fresh app, so the fixture is torn down and set up by hand. The calls pair
    // up with the framework's own: its SetUp came before the loop and its TearDown closes the last
    // case. Tearing down also clears the developer name of the case before.
    TearDown();
    SetUp();
    if (c.devSignIn) {
      ASSERT_TRUE(DevSignInLogin::Enable("ana"));
    } else {
      // SetUp removed the Google provider, so the case of another Google sign-in needs the fake
      // one back.
      LoginManager::RegisterProvider(LoginType::GOOGLE,
                                     [] { return std::make_unique<FakeGoogleLogin>(); });
    }
    StartApp();
    SignIn(c.login);
    engine::SceneObject* canvas = engine::SceneObject::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
    Game::UI::TopView* bar = Game::UI::TopView::Build(canvas);
    Step();
    EXPECT_EQ(bar->devMark->ActiveSelf(), c.mark);
    // The coins button depends on the login type alone: hidden for a guest, shown for Google with
    // or without the mark.
    EXPECT_EQ(bar->addCoinsButton->Owner()->ActiveSelf(), c.login != LoginType::Guest);
  }
}

TEST_F(DevSignInTest, WithoutTheFlagGoogleHasNoProviderAndTheLoginSceneOpens) {
  StartApp();
  // The same value that a Google login stores, as the first start-up test shows, so this looks
  // like a returning Google player. With no provider for the type, the login scene must open and
  // no request may go out.
  engine::Preferences::SetInt(PlayerPrefsConstants::LOGIN_TYPE, 1);
  LoginManager::Instance()->OnSplashAnimationCompleted();
  EXPECT_EQ(scenesLoaded_, (std::vector<std::string>{"Login"}));
  EXPECT_TRUE(journal_->sent.empty());
}

}  // namespace
}  // namespace lumora::test
