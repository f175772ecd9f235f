// The login screen's logic: the legal box gates the guest login and pulses when unticked.
#include "tests/backend_client/AccountFixture.h"

#include "engine/platform/HeadlessPlatformServices.h"
#include "engine/tween/Tweens.h"
#include "game/backend/LoginViewLogic.h"
#include "game/frame/constants/Constants.h"

namespace lumora::test {
namespace {

using Game::UI::LoginViewLogic;

// Exercises the login screen's logic without a real screen, using two bare scene objects for the
// legal box and its error text. SetUp starts the app before building the logic on those objects.
// Each test then calls the button handlers directly and reads the effects from the objects, the
// tween count, the request journal, LoginManager or the headless platform.
class LoginViewLogicTest : public AccountFixture {
 protected:
  void SetUp() override {
    AccountFixture::SetUp();
    StartApp();
    toggle_ = engine::SceneObject::Create("LegalToggle");
    error_ = engine::SceneObject::Create("TncError");
    // Starts hidden, so finding it active later proves that the tap showed it.
    error_->SetActive(false);
    view_ = std::make_unique<LoginViewLogic>(toggle_, error_);
  }

  engine::SceneObject* toggle_ = nullptr;
  engine::SceneObject* error_ = nullptr;
  std::unique_ptr<LoginViewLogic> view_;
};

TEST_F(LoginViewLogicTest, UntickedGuestButtonPulsesTheBoxInsteadOfLoggingIn) {
  view_->OnGuestLoginButton();

  EXPECT_TRUE(journal_->sent.empty());
  EXPECT_FALSE(overlayShown_);
  EXPECT_TRUE(error_->ActiveSelf());
  EXPECT_TRUE(view_->IsLegalStatementToggledAnimating());
  app_.RunFor(0.2);
  // At 0.2 seconds the box should be at or close to its peak; the tolerance of 0.02 absorbs the
  // frame steps.
  EXPECT_NEAR(toggle_->Scale().x, LoginViewLogic::kPulseScale, 0.02f);

  // A second tap while it pulses starts no second pulse.
  view_->OnGuestLoginButton();
  // The count covers the whole tween system, so a second pulse, even on the same object, would
  // make it 2.
  EXPECT_EQ(engine::Tweens::ActiveCount(), 1);

  app_.RunFor(0.25);  // there and back
  EXPECT_FALSE(view_->IsLegalStatementToggledAnimating());
  // Back at 1 after 0.45 seconds in total, so the ignored second tap neither restarted nor
  // prolonged the pulse.
  EXPECT_NEAR(toggle_->Scale().x, 1.0f, 1e-4f);
  EXPECT_TRUE(journal_->sent.empty());
}

TEST_F(LoginViewLogicTest, TickedGuestButtonStartsAnInteractiveGuestLogin) {
  view_->SetLegalStatementToggle(true);
  bool ready = false;
  auto subscription = UserDataManager::onUserDataUpdatedPostLogin.Add([&] { ready = true; });

  view_->OnGuestLoginButton();

  // Checked before pumping, because the overlay must be up from the tap itself.
  EXPECT_TRUE(overlayShown_);
  EXPECT_EQ(LoginManager::Instance()->CurrentLoginType(), LoginType::Guest);
  EXPECT_FALSE(LoginManager::Instance()->IsSilentLogin());
  ASSERT_TRUE(Pump([&] { return ready; }));
  EXPECT_FALSE(error_->ActiveSelf());
  EXPECT_EQ(engine::Tweens::ActiveCount(), 0);
}

TEST_F(LoginViewLogicTest, PolicyButtonsOpenTheirPages) {
  view_->OnPrivacyPolicyButton();
  view_->OnTermsOfServiceButton();
  // Compares the full list, so both the order and the absence of further links are checked.
  EXPECT_EQ(engine::Platform::Headless()->OpenedLinks(),
            (std::vector<std::string>{Game::GlobalConstants::Constants::PRIVACY_POLICY_URL(),
                                      Game::GlobalConstants::Constants::TERM_CONDITION_URL()}));
}

}  // namespace
}  // namespace lumora::test
