/*
 * Assembles the long-lived managers on one inactive object, gives them their overlay, panel and
 * settings, and activates the object last. Along the way it fills the function hooks through which
 * the account code, the slot engine and the house ads reach these managers. The hooks look a
 * manager up at the moment of the call instead of keeping a pointer, so each has its own answer
 * for a missing one. Ensure may be called repeatedly, while Reset drops the splash subscription
 * and the ad and slot hooks.
 */
#include "game/scenes/GameManagers.h"

#include <optional>

#include "engine/core/SceneObject.h"
#include "engine/platform/Toast.h"
#include "engine/tween/Tween.h"
#include "engine/ui/AnimationClip.h"
#include "engine/ui/Animator.h"
#include "engine/ui/CanvasGroup.h"
#include "game/backend/AppHooks.h"
#include "game/backend/BackendConfig.h"
#include "game/backend/LoginManager.h"
#include "game/backend/PlayFabManager.h"
#include "game/brisk/sound/AudioManager.h"
#include "game/frame/DDOL.h"
#include "game/frame/GameSceneManager.h"
#include "game/frame/InternetConnectionChecker.h"
#include "game/frame/LoadingView.h"
#include "game/frame/SplashScreenView.h"
#include "game/frame/TickTimer.h"
#include "game/frame/constants/UIViewType.h"
#include "game/progression/AchievmentManager.h"
#include "game/progression/PlayerExperienceManager.h"
#include "game/progression/UserDataManager.h"
#include "game/scenes/SceneKit.h"
#include "game/services/AdManager.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/AndroidNotificaitonController.h"
#include "game/services/NativeNotificatonController.h"
#include "game/services/ads/HouseAdsSdk.h"
#include "game/slot_engine/SlotServices.h"
#include "game/ui/Alert.h"
#include "game/ui/CommonPopup.h"
#include "game/ui/ViewEntry.h"
#include "game/ui/ViewHandler.h"

namespace Game::Scenes {

namespace {

using engine::Color;
using engine::SceneObject;

// Holds the subscription between Ensure, which fills it, and Reset, which empties it. As a
// function-local static it is constructed on the first call, so it does not depend on the
// initialization order of other globals.
std::optional<engine::Event<>::Subscription>& SplashWiring() {
  static std::optional<engine::Event<>::Subscription> subscription;
  return subscription;
}

// The busy overlay: a dimmed screen with a turning coin and "Loading...".
SceneObject* BuildOverlay(SceneObject* managers) {
  SceneObject* layer = SceneKit::MakeCanvas("LoadingCanvas", 900);
  layer->SetParent(managers);
  // Starts hidden; Ensure hands this object to LoadingView as its canvas.
  layer->SetActive(false);
  engine::Image* dim = SceneKit::MakeImage(layer, "Dim", {960, 540}, {1920, 1080}, "ui/overlay",
                                           Color{0.02f, 0.01f, 0.06f, 0.72f});
  dim->SetRaycastTarget(true);  // swallows taps while busy
  engine::Image* coin = SceneKit::MakeImage(layer, "Coin", {960, 500}, {150, 150}, "ui/coin");
  auto spin = std::make_shared<engine::AnimationClip>("Spin", 1.2f, true);
  // The horizontal scale runs from 1 to -1 and back, which makes the flat coin seem to turn. The
  // last key at 1.2 s equals the first, so a repeat joins without a jump.
  spin->AddTrack("", engine::AnimProperty::ScaleX, {{0, 1}, {0.6f, -1}, {1.2f, 1}});
  auto* animator = coin->Owner()->AddComponent<engine::Animator>();
  animator->AddState("Spin", spin);
  animator->SetDefaultState("Spin");
  SceneKit::MakeText(layer, "Label", {960, 640}, {600, 70}, "Loading...", 44)->SetBold(true);
  return layer;
}

// The lost-connection panel with its retry button, hidden until the connection is lost.
SceneObject* BuildLostPanel(SceneObject* managers, engine::Button** retry) {
  // The layer is returned and the button goes out through `retry`, because the connection checker
  // needs both.
  SceneObject* layer = SceneKit::MakeCanvas("InternetLostCanvas", 950);
  layer->SetParent(managers);
  layer->SetActive(false);
  SceneKit::MakeImage(layer, "Dim", {960, 540}, {1920, 1080}, "ui/overlay", Color{0, 0, 0, 0.7f})
      ->SetRaycastTarget(true);
  // Positions inside the panel are offsets from its centre with y growing downwards: the title at
  // -170 sits above the body, the button at 150 below it.
  engine::Image* panel =
      SceneKit::MakeImage(layer, "Panel", {960, 540}, {900, 520}, "ui/panel_dark");
  SceneKit::MakeText(panel->Owner(), "Title", {0, -170}, {800, 80}, "No Connection", 56,
                     Color::FromHex(0xffd54a))
      ->SetBold(true);
  SceneKit::MakeText(panel->Owner(), "Body", {0, -40}, {780, 150},
                     "Please check your internet connection and try again.", 38);
  *retry = SceneKit::MakeButton(panel->Owner(), "Retry", {0, 150}, {360, 110}, "ui/button_green",
                                "RETRY", 46);
  return layer;
}

// The slot engine's calls into the audio manager, the scene switcher and the scene's message box.
void InstallSlotServices() {
  using BriskTools::Sound::Core::AudioManager;
  using SlotEngine::SlotServices;
  // This setter and the next do nothing while there is no audio manager.
  SlotServices::setMusic = [](bool on) {
    if (auto* a = AudioManager::Instance()) a->SetMusic(on);
  };
  SlotServices::setSound = [](bool on) {
    if (auto* a = AudioManager::Instance()) a->SetSound(on);
  };
  // Without an audio manager both queries answer true, so callers see music and sound as switched
  // on.
  SlotServices::isMusicOn = [] {
    return !AudioManager::Instance() || AudioManager::Instance()->GetMusic();
  };
  SlotServices::isSoundOn = [] {
    return !AudioManager::Instance() || AudioManager::Instance()->GetSound();
  };
  SlotServices::loadScene = [](const std::string& scene) {
    if (auto* m = Managers::GameSceneManager::Instance()) m->LoadScene(scene);
  };
  // From here on a hook is filled only when it is still empty, so one installed earlier is kept.
  // The hooks above are overwritten on every call.
  if (!SlotServices::openView)
    SlotServices::openView = [](GlobalConstants::UIViewType type) {
      using GlobalConstants::UIViewType;
      // Three loading views have a display name of their own; every other type is called "This
      // screen".
      const char* what = type == UIViewType::FPLoading          ? "Fiesta Parade"
                         : type == UIViewType::BHLoading        ? "Brew Haul"
                         : type == UIViewType::GrillKingLoading ? "Grill King"
                                                                : "This screen";
      UI::ViewEntry::Open(type, what);
    };
  if (!SlotServices::closeView)
    SlotServices::closeView = [](GlobalConstants::UIViewType) {
      // The view type is ignored here: Unload takes no argument, so the view handler decides what
      // closes.
      if (auto* views = UI::ViewHandler::Instance()) views->Unload();
    };
  if (!SlotServices::showCommonPopup)
    SlotServices::showCommonPopup = [](const SlotEngine::PopupRequest& popup) {
      // With no message box in the scene only the body text appears, as a toast. The title and
      // buttons are dropped and neither callback runs.
      auto* box = UI::CommonPopup::Instance();
      if (!box) {
        engine::Toast::Show(popup.body, 3);
        return;
      }
      UI::CommonPopupData data;
      data.title = popup.title;
      data.body = popup.body;
      data.positiveBtnText = popup.positiveButton;
      data.negativeBtnText = popup.negativeButton;
      // An empty callback is replaced by one that does nothing, so the box gets a callable action
      // in either case.
      data.positiveBtnAction = popup.onPositive ? popup.onPositive : [] {};
      // The negative action is set only when that button has a text; otherwise the field keeps its
      // default.
      if (!popup.negativeButton.empty())
        data.negativeBtnAction = popup.onNegative ? popup.onNegative : [] {};
      box->ShowPopup(data);
    };
  if (!SlotServices::askQuestion)
    SlotServices::askQuestion = [](const SlotEngine::PopupRequest& question) {
      auto* alert = UI::Alert::Instance();
      // A missing alert, or one already showing another question, counts as a "no": onNegative
      // runs at once, so the asker still gets an answer and the visible question is not replaced.
      if (!alert || alert->IsVisible()) {
        if (question.onNegative) question.onNegative();
        return;
      }
      // The positive button is passed first and is the left one, so `left` means yes. Both
      // callbacks are captured by value because `question` is only a reference and the answer may
      // come after this function has returned.
      alert->Show(
          question.title, question.body, 0, false,
          [yes = question.onPositive, no = question.onNegative](bool left) {
            if (left && yes) yes();
            if (!left && no) no();
          },
          question.positiveButton, question.negativeButton);
    };
  if (!SlotServices::showRewardedAd)
    SlotServices::showRewardedAd = [](const std::string& reason, std::function<void()> done) {
      // Without an ad manager `done` is dropped uncalled, so no reward follows.
      if (auto* ads = Managers::AdManager::Instance())
        ads->ShowRewardedAd(std::move(done), Managers::AdManager::ReasonFromName(reason));
    };
  // Only the slot engine's hook is tested, yet ConnectAchievements sets the account side's hook as
  // well.
  if (!SlotServices::updateAchievement) GameManagers::ConnectAchievements();
}

}  // namespace

// Gives both hooks the same function. It turns the type name into an enum value, and a name that
// does not parse is dropped without a count, as is a call made while no achievement manager
// exists.
void GameManagers::ConnectAchievements() {
  auto count = [](const std::string& type, int64_t increment) {
    auto* achievements = Managers::AchievmentManager::Instance();
    const auto parsed = Data::AchievemntTypeFromName(type);
    if (achievements && parsed) achievements->UpdateAchievement(*parsed, increment);
  };
  SlotEngine::SlotServices::updateAchievement = count;
  Managers::AppHooks::updateAchievement = count;
}

void GameManagers::Ensure() {
  // The scene manager stands for the whole set: once it exists nothing is built or wired again.
  if (Managers::GameSceneManager::Instance()) return;
  SceneObject* managers = SceneObject::Create("Managers");
  // Stays inactive until the end of this function, so the fields and hooks set below are in place
  // before the components become active.
  managers->SetActive(false);
  managers->DontDestroyOnLoad();
  managers->AddComponent<Utility::DDOL>()->DontDestroyObjectOnLoad = true;
  managers->AddComponent<Managers::GameSceneManager>();
  managers->AddComponent<UI::ViewHandler>();
  managers->AddComponent<Utility::TickTimer>();

  auto* audio = managers->AddComponent<BriskTools::Sound::Core::AudioManager>();
  // The sources are filled in while the object is still inactive.
  audio->_sourceDataList = BriskTools::Sound::Core::AudioManager::MakeSources(
      BriskTools::Sound::Core::AudioManager::DefaultSources());

  managers->AddComponent<Managers::PlayFabManager>();
  managers->AddComponent<Managers::UserDataManager>();
  managers->AddComponent<Modules::User::XPLevel::PlayerExperienceManager>();
  managers->AddComponent<Managers::AchievmentManager>();
  // The house ad network is served by the game backend.
  Services::Ads::HouseAdsSdk::SetAdRequest([](const std::string& adUnitId,
                                              Services::Ads::HouseAdsSdk::OnAd onAd,
                                              Services::Ads::HouseAdsSdk::OnError onError) {
    // The backend is looked up for each request. When it is missing the error callback answers
    // immediately, so the requester is not left waiting.
    auto* backend = Managers::PlayFabManager::Instance();
    if (!backend) {
      if (onError) onError("no game backend");
      return;
    }
    // The callbacks are captured by copy because the reply can arrive after this function has
    // returned; each is tested before use since it may be empty.
    backend->Client().LoadRewardedAd(
        adUnitId,
        [onAd](const nlohmann::json& ad) {
          if (onAd) onAd(ad);
        },
        [onError](const Networking::PlayFab::PlayFabError& error) {
          if (onError) onError(error.GenerateErrorReport());
        });
  });
  // Added after the ad request function is set, so that function is ready before the ad manager
  // exists.
  managers->AddComponent<Managers::AdManager>();
  managers->AddComponent<Managers::AnalyticsManager>();
  managers->AddComponent<Modules::LocalNotifcation::AndroidNotificaitonController>();
  managers->AddComponent<Modules::LocalNotifcation::NativeNotificatonController>();
  // The flag is read once, here, so it has to be set before the first Ensure; changing it later
  // does not reach this login manager.
  managers->AddComponent<Managers::LoginManager>()->keepLogOutput = keepLogOutput;

  auto* overlay = managers->AddComponent<Utility::LoadingView>();
  overlay->canvas = BuildOverlay(managers);

  engine::Button* retry = nullptr;
  SceneObject* lost = BuildLostPanel(managers, &retry);
  auto* checker = managers->AddComponent<Utility::InternetConnectionChecker>();
  checker->internetLostPopup = lost;
  checker->retryButton = retry;
  // An empty URL means there is no address to probe, so the reachability check is then answered
  // locally.
  const std::string backendUrl = Networking::PlayFab::BackendConfig::Url();
  Utility::InternetConnectionChecker::ProbeBackendAt(backendUrl);
  if (backendUrl.empty()) Utility::InternetConnectionChecker::AnswerProbeLocally();

  using Managers::AppHooks;
  // The loading hooks do nothing when no overlay component exists.
  AppHooks::showLoading = [] {
    if (auto* v = Utility::LoadingView::Instance()) v->Show();
  };
  AppHooks::hideLoading = [] {
    if (auto* v = Utility::LoadingView::Instance()) v->Hide();
  };
  AppHooks::loadScene = [](const std::string& scene) {
    if (auto* m = Managers::GameSceneManager::Instance()) m->LoadScene(scene);
  };
  // The scene's message box when it has one, else a toast.
  AppHooks::showPopup = [](const Managers::PopupRequest& popup) {
    if (auto* box = UI::CommonPopup::Instance()) {
      // This request has a single button, so the negative fields stay at their defaults. A missing
      // callback becomes an empty action.
      UI::CommonPopupData data;
      data.title = popup.title;
      data.body = popup.body;
      data.positiveBtnText = popup.buttonText;
      data.positiveBtnAction = popup.onButton ? popup.onButton : [] {};
      box->ShowPopup(data);
      return;
    }
    engine::Toast::Show(popup.body, 3);
  };

  InstallSlotServices();

  // Subscribed before the managers become active. The subscription is stored so Reset can drop it,
  // and the login manager is looked up only when the splash ends.
  SplashWiring() = Utility::SplashScreenView::OnSplashAnimationCompleted.Add([] {
    if (auto* login = Managers::LoginManager::Instance()) login->OnSplashAnimationCompleted();
  });
  // Last step: every reference and hook above is set by now.
  managers->SetActive(true);
}

void GameManagers::Reset() {
  // The AppHooks functions set by Ensure stay in place; they capture no manager and look instances
  // up on each call.
  SplashWiring().reset();
  Services::Ads::HouseAdsSdk::Reset();
  SlotEngine::SlotServices::Reset();
}

}  // namespace Game::Scenes
