/*
 * Drives the game's registered scenes on a headless backend, from the splash through login to the
 * lobby and the slots, and checks what a player would meet there. Tests move game time with
 * RunUntil or app.Step, tap objects by their scene path, then read the active scene, UI
 * components, preferences or manager singletons. RunUntil with a condition that is false
 * throughout serves as a plain wait in game seconds, so its false result is ignored. Scene changes
 * and taps are mostly followed by at least one step before their effect is read.
 */
#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Input.h"
#include "engine/core/Scenes.h"
#include "engine/core/Time.h"
#include "engine/platform/Files.h"
#include "engine/platform/HeadlessPlatformServices.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/backend/LoginManager.h"
#include "game/backend/PlayFabManager.h"
#include "game/backend/auth/BaseLogin.h"
#include "game/brisk/sound/AudioManager.h"
#include "game/frame/SplashScreenView.h"
#include "game/frame/constants/LoginType.h"
#include "game/progression/PlayerExperienceManager.h"
#include "game/progression/UserDataManager.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/InitScene.h"
#include "game/slot_engine/SlotServices.h"
#include "game/ui/Alert.h"
#include "game/ui/CommonPopup.h"
#include "game/ui/CurrencyFormatter.h"
#include "game/ui/ViewHandler.h"
#include "tests/scenes/ScenesFixture.h"

namespace lumora::test {
namespace {

using Game::GlobalConstants::LoginType;
using Game::Managers::LoginManager;
using Game::Managers::UserDataManager;
using Game::Utility::SplashScreenView;

// A sign-in provider that never answers: the login stays in flight.
class StalledLogin : public Game::Modules::Auth::Base::BaseLogin {
 public:
  // Keeps both callbacks and calls neither, so no success or failure reaches the login code and
  // any later scene change must come from elsewhere.
  void Login(SuccessCallback onSuccess, FailureCallback onFailure, bool) override {
    onLoginSuccess = std::move(onSuccess);
    onLoginFailure = std::move(onFailure);
  }
  // Unlike Login, this answers at once. The test for an empty callback matters because calling an
  // empty std::function throws.
  void LogOut(std::function<void()> onSuccess, std::function<void()>) override {
    if (onSuccess) onSuccess();
  }
  void SilentLogin() override {}
};

// The game's own scenes, started from "Init" as the app does.
class SceneFlowTest : public ScenesFixture {
 protected:
  // The base set-up resets the engine, so the scenes are registered and the splash is observed
  // only after it.
  void SetUp() override {
    ScenesFixture::SetUp();
    Game::Scenes::GameScenes::RegisterAll();
    splash = SplashScreenView::OnSplashAnimationCompleted.Add(
        [this] { splashEndedAt = engine::Time::GameTime(); });
  }

  void Start() { engine::Scenes::Load("Init"); }
  static const std::string& Active() { return engine::Scenes::Active(); }
  // Gives null both when the path finds no object and when the object carries no Text.
  static engine::Text* TextAt(const char* path) {
    engine::SceneObject* o = engine::Engine::Find(path);
    return o ? o->GetComponent<engine::Text>() : nullptr;
  }

  // Game time at which the splash ended. The -1 means not yet, so tests wait for a value of zero
  // or more.
  double splashEndedAt = -1;
  engine::Event<>::Subscription splash;
};

TEST_F(SceneFlowTest, WithoutAStoredLoginTypeTheSplashLeadsToTheLoginScene) {
  ASSERT_NE(engine::Platform::Headless(), nullptr);
  // Checked before the start as well, since a flag that was already on would make the check after
  // Start prove nothing.
  EXPECT_FALSE(engine::Platform::Headless()->ScreenKeptOn());
  Start();
  EXPECT_TRUE(engine::Platform::Headless()->ScreenKeptOn()) << "the login manager keeps it on";
  engine::Image* logo = engine::Engine::Find("Canvas/Logo")->GetComponent<engine::Image>();
  // One step is 1/30 s, about 0.03 of the one-second fade, which leaves the alpha well below 0.1.
  app.Step();
  EXPECT_LT(logo->Alpha(), 0.1f);  // fades in from transparent
  ASSERT_TRUE(RunUntil([] { return Active() == "Login"; }, 10));
  // The fade (1 s) and the logo animation both ran before the login scene opened.
  EXPECT_GE(splashEndedAt, 1.0 + Game::Scenes::InitScene::kLogoAnimationSeconds - 0.05);
  EXPECT_NE(engine::Engine::Find("Canvas/Content/LoginElements/GuestButton"), nullptr);
}

TEST_F(SceneFlowTest, WithAStoredLoginTypeNothingChangesUntilTheUserDataIsReady) {
  // The provider and the stored type are both in place before Init loads, so this start meets a
  // remembered login whose provider stays silent.
  LoginManager::RegisterProvider(LoginType::GOOGLE,
                                 [] { return std::make_unique<StalledLogin>(); });
  engine::Preferences::SetInt("loginType", static_cast<int>(LoginType::GOOGLE));
  Start();
  ASSERT_TRUE(RunUntil([this] { return splashEndedAt >= 0; }, 10));
  // Five more seconds after the splash has ended: if the splash alone opened the next scene, it
  // would have done so by now.
  RunUntil([] { return false; }, 5);
  EXPECT_EQ(Active(), "Init");
  // Raised by hand in place of a finished login, which shows that this event is what leads on to
  // the menu.
  UserDataManager::onUserDataUpdatedPostLogin.Raise();
  app.Step();
  EXPECT_EQ(Active(), "Menu");
}

TEST_F(SceneFlowTest, GuestLoginIsRefusedUntilTheLegalBoxIsTickedThenReachesTheLobby) {
  Start();
  ASSERT_TRUE(RunUntil([] { return Active() == "Login"; }, 10));
  RunUntil([] { return false; }, 2);  // the elements fade in
  const char* guest = "Canvas/Content/LoginElements/GuestButton";
  const char* box = "Canvas/Content/LoginElements/LegalToggle";
  engine::SceneObject* error = engine::Engine::Find("Canvas/Content/LoginElements/TncErrorMessage");
  engine::SceneObject* toggle = engine::Engine::Find(box);
  // Hidden before the first tap, so its appearance below is the work of the refused login.
  EXPECT_FALSE(error->ActiveSelf());

  ASSERT_TRUE(app.Tap(guest));
  app.Step();
  EXPECT_TRUE(error->ActiveSelf());
  EXPECT_GT(toggle->Scale().x, 1.0f);  // the box pulses
  app.Tap(guest);                      // a second tap during the pulse starts nothing new
  // Two seconds let the pulse run out; any enlargement left behind by either tap would show in the
  // exact comparison with 1.
  RunUntil([] { return false; }, 2);
  EXPECT_FLOAT_EQ(toggle->Scale().x, 1.0f);
  EXPECT_EQ(Active(), "Login");
  // A refused tap must leave no login type behind, or the next start would treat the player as one
  // who had already signed in.
  EXPECT_FALSE(engine::Preferences::HasKey("loginType"));

  ASSERT_TRUE(app.Tap(box));
  EXPECT_TRUE(toggle->GetComponent<engine::Toggle>()->IsOn());
  EXPECT_FALSE(error->ActiveSelf());
  ASSERT_TRUE(app.Tap(guest));
  ASSERT_TRUE(RunUntil([] { return Active() == "Menu"; }, 20));
  // This stored type is what a later start reads to decide that a login already exists.
  EXPECT_EQ(engine::Preferences::GetInt("loginType"), static_cast<int>(LoginType::Guest));
  app.Step();
  // The lobby shows the new record's balance.
  auto* users = UserDataManager::Instance();
  ASSERT_TRUE(users->LocalUserData());
  engine::Text* coins = TextAt("Canvas/TopView/CoinBox/Coins");
  ASSERT_NE(coins, nullptr);
  EXPECT_NE(coins->GetText(), "0");
  EXPECT_EQ(TextAt("Canvas/TopView/LevelBox/Level")->GetText(), "Level 0");
}

TEST_F(SceneFlowTest, ALevelUpInTheLobbyOffersItsRewardAndCollectPaysIt) {
  // An ASSERT inside the helper only returns from the helper; this wrapper ends the test as well
  // when signing in failed.
  ASSERT_NO_FATAL_FAILURE(SignInAsGuest());
  RunUntil([] { return false; }, 1);

  auto* xp = Game::Modules::User::XPLevel::PlayerExperienceManager::Instance();
  auto* users = UserDataManager::Instance();
  auto* popup = Game::UI::CommonPopup::Instance();
  ASSERT_TRUE(xp && users && popup);
  // Taken before the level-up, so the payout is checked as a difference and does not depend on how
  // many coins a new guest gets.
  const int64_t before = users->LocalUserData()->savedProgress.gc;
  // Read before the XP is added, because the reward is that of the current level and the next step
  // changes the level.
  const int32_t reward = xp->GetRewardForCurrentLevel();
  ASSERT_GT(reward, 0) << "the first level pays a reward";
  // Adds exactly the XP still missing, so the level goes from 0 to 1 and no further.
  xp->AddXp(xp->GetXpToNextLevel());
  EXPECT_EQ(xp->GetCurrentLevel(), 1);
  RunUntil([] { return false; }, 1);

  engine::SceneObject* box = popup->Owner();
  ASSERT_TRUE(box->ActiveInHierarchy());
  EXPECT_EQ(popup->bodyText->GetText(),
            "You just leveled up.\nYou have earned GC " +
                Game::Utility::CurrencyFormatter::FormatCurrency(reward));
  EXPECT_EQ(popup->positiveBtnText->GetText(), "Collect");
  ASSERT_TRUE(app.Tap("Canvas/CommonPopup/Box/PositiveButton"));
  RunUntil([] { return false; }, 2);
  EXPECT_EQ(users->LocalUserData()->savedProgress.gc, before + reward);
  EXPECT_EQ(users->LocalUserData()->savedProgress.userLevel, 1);
  EXPECT_FALSE(xp->HasLevelUpped());
}

TEST_F(SceneFlowTest, LogoutAndAccountDeletionReturnToTheLoginScene) {
  // The events are raised directly, without a real logout or deletion, so only the scene's
  // reaction to them is tested.
  const std::vector<std::function<void()>> events = {
      [] { LoginManager::onLogOutSuccess.Raise(LoginType::Guest); },
      [] { LoginManager::onAccountDeleted.Raise(); },
  };
  for (const auto& raise : events) {
    // Each round starts from the menu again; the round before ended on the login scene, where the
    // last check would pass by itself.
    engine::Scenes::Load("Menu");
    app.Step();
    ASSERT_EQ(Active(), "Menu");
    raise();
    app.Step();
    EXPECT_EQ(Active(), "Login");
  }
}

// The account-gone error signs the guest out from inside a slot: once the login scene is up, the
// preference file holds no key at all, the sound switches included, though the audio outlives
// the scenes.
TEST_F(SceneFlowTest, TheForcedLogoutLeavesNoPreferenceBehind) {
  ASSERT_NO_FATAL_FAILURE(SignInAsGuest());
  auto* audio = BriskTools::Sound::Core::AudioManager::Instance();
  ASSERT_NE(audio, nullptr);
  audio->SetSound(false);
  audio->SetMusic(false);
  RunUntil([] { return false; }, 1);
  ASSERT_TRUE(app.Tap("Canvas/SlotView/FiestaParade/PlayButton"));
  ASSERT_TRUE(RunUntil([] { return Active() == "FiestaParade"; }, 20));
  RunUntil([] { return false; }, 3);
  // Both keys must exist at this point, otherwise an empty file at the end would not show that the
  // logout removed them.
  ASSERT_TRUE(engine::Preferences::HasKey("SoundValue"));
  ASSERT_TRUE(engine::Preferences::HasKey("MusicValue"));

  Game::Managers::PlayFabManager::Instance()->OnError({1001, "AccountNotFound", "gone"});
  ASSERT_TRUE(RunUntil([] { return Active() == "Login"; }, 10));
  // Three more seconds on the login scene give a late write, such as one from the audio manager,
  // time to show up in the file.
  RunUntil([] { return false; }, 3);

  engine::Preferences::Save();
  // A missing file counts as an empty object and passes. Text that is not JSON gives a discarded
  // value instead of an exception, and as that is not empty, it fails the check.
  const auto text = engine::Files::ReadAll(engine::Preferences::FilePath());
  const nlohmann::json stored =
      text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json::object();
  EXPECT_TRUE(stored.empty()) << stored;
}

TEST_F(SceneFlowTest, TheBackKeyOnTheLoginScreenAsksToQuitAndKeepsTheScreen) {
  Start();
  ASSERT_TRUE(RunUntil([] { return Active() == "Login"; }, 10));
  app.PressKey(engine::Key::Escape);
  app.Step();
  app.Step();
  ASSERT_NE(Game::UI::Alert::Instance(), nullptr);
  EXPECT_TRUE(Game::UI::Alert::Instance()->IsVisible());
  auto* canvas = engine::Engine::Find("Canvas")->GetComponent<engine::Canvas>();
  EXPECT_TRUE(canvas->Enabled());
  // The login view is still registered with the handler, so the alert stands over it and has not
  // replaced it.
  EXPECT_NE(Game::UI::ViewHandler::Instance()->GetView(Game::GlobalConstants::UIViewType::Login),
            nullptr);
}

TEST_F(SceneFlowTest, TheLobbyPlaysItsMusicAndGoingBackToItDoesNotRestartIt) {
  engine::Scenes::Load("Menu");
  RunUntil([] { return false; }, 2);
  auto* audio = BriskTools::Sound::Core::AudioManager::Instance();
  ASSERT_NE(audio, nullptr);
  engine::AudioChannel* music = audio->GetAudioSource("BG music source");
  ASSERT_TRUE(music->IsPlaying());
  EXPECT_EQ(music->Clip(), audio->GetClip("BGMMenu", "CommonGroup"));
  const double before = music->Time();
  ASSERT_GT(before, 0.5);  // it has been playing (after its 1 s fade-in began)
  // A restart would put the position back to about one frame, 0.03 s, far below the more than 0.5
  // s noted before.
  engine::Scenes::Load("Menu");
  app.Step();
  EXPECT_GE(music->Time(), before);
}

TEST_F(SceneFlowTest, EachSlotCardOfTheLobbyOpensItsThemesLoadingView) {
  using Game::GlobalConstants::UIViewType;
  // Two cases tap the card itself and one taps its play button, so both ways in are covered.
  const struct {
    const char* tap;
    UIViewType loading;
  } cases[] = {
      {"Canvas/SlotView/FiestaParade", UIViewType::FPLoading},
      {"Canvas/SlotView/BrewHaul/PlayButton", UIViewType::BHLoading},
      {"Canvas/SlotView/GrillKing", UIViewType::GrillKingLoading},
  };
  // A player with coins enough for every slot's minimum (the guest's start).
  engine::Scenes::Load("Menu");
  app.Step();
  // Makes the guest record directly, without the login scene. The balance check after it keeps a
  // lack of coins from being mistaken for a broken card.
  UserDataManager::Instance()->InitUserDataPostLogin(LoginType::Guest, nullptr);
  ASSERT_GE(UserDataManager::Instance()->LocalUserData()->savedProgress.gc, 1200);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tap);
    // Declared before the subscription whose callback refers to it, so it is destroyed after that
    // subscription.
    std::vector<UIViewType> opened;
    auto s = Game::SlotEngine::SlotServices::OnViewOpened.Add(
        [&](UIViewType type) { opened.push_back(type); });
    engine::Scenes::Load("Menu");
    app.Step();
    app.Step();
    ASSERT_TRUE(app.Tap(c.tap));
    app.Step();
    // Comparing the whole list also catches a second view or the same view opened twice.
    EXPECT_EQ(opened, std::vector<UIViewType>{c.loading});
    auto* views = Game::UI::ViewHandler::Instance();
    ASSERT_TRUE(views);
    ASSERT_TRUE(views->GetView(c.loading));
    EXPECT_EQ(views->TopView(), views->GetView(c.loading));
    EXPECT_FALSE(engine::Toast::Current());
  }
}

}  // namespace
}  // namespace lumora::test
