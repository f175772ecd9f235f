#include "tools/slotsim/ScenePlayer.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <random>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "engine/backends/headless/HeadlessBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scenes.h"
#include "engine/core/Time.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/Assets.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UIPointerRouter.h"
#include "game/brisk/sound/AudioManager.h"
#include "game/frame/GameSceneManager.h"
#include "game/frame/constants/PlayerPrefsConstants.h"
#include "game/progression/AchievmentManager.h"
#include "game/progression/UserDataManager.h"
#include "game/services/AdManager.h"
#include "game/services/AnalyticsManager.h"
#include "game/slot_engine/BaseSlotGame.h"
#include "game/slot_engine/ControlPanelView.h"
#include "game/slot_engine/SlotServices.h"
#include "game/themes/ThemeScenes.h"
#include "game/ui/ViewHandler.h"

namespace Game::Slotsim {

double ScenePlayResult::HalfWidth95() const {
  if (spins < 2 || stakeGC == 0) return 0;
  const double n = static_cast<double>(spins);
  const double mean = ReturnToPlayer();
  const double variance = std::max(0.0, (sumSquares / n - mean * mean) * n / (n - 1));
  return 1.959963984540054 * std::sqrt(variance / n);
}

namespace {

using SlotEngine::BaseSlotGame;
using SlotEngine::ControlPanelView;

// A fresh data folder for the player's record, removed when done. The record is written at
// every wallet change, so it goes to memory-backed storage where the machine has it.
class TempDataDir {
 public:
  TempDataDir() {
    std::error_code error;
    const std::filesystem::path memory = "/dev/shm";
    const bool inMemory = std::filesystem::is_directory(memory, error) && ::access("/dev/shm", W_OK) == 0;
    path_ = (inMemory ? memory : std::filesystem::temp_directory_path()) /
            ("slotsim-ingame-" + std::to_string(::getpid()));
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~TempDataDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// The managers a slot scene talks to. No experience manager: level-up rewards are not what the
// slot pays.
void CreateManagers(int64_t startBalance) {
  engine::SceneObject* managers = engine::SceneObject::Create("Managers");
  managers->SetActive(false);
  managers->DontDestroyOnLoad();
  managers->AddComponent<Managers::GameSceneManager>();
  managers->AddComponent<UI::ViewHandler>();
  auto* audio = managers->AddComponent<BriskTools::Sound::Core::AudioManager>();
  audio->_sourceDataList = BriskTools::Sound::Core::AudioManager::MakeSources(
      BriskTools::Sound::Core::AudioManager::DefaultSources());
  auto* users = managers->AddComponent<Managers::UserDataManager>();
  managers->AddComponent<Managers::AchievmentManager>();
  managers->AddComponent<Managers::AdManager>();
  managers->AddComponent<Managers::AnalyticsManager>();
  managers->SetActive(true);
  Modules::User::UserProgressData record;
  record.loginType = GlobalConstants::LoginType::Guest;
  record.savedProgress.gc = startBalance;
  users->UpdateProgress(record);
}

int64_t Wallet() {
  auto* users = Managers::UserDataManager::Instance();
  if (!users || !users->LocalUserData()) throw std::runtime_error("the wallet is gone");
  return users->LocalUserData()->savedProgress.gc;
}

bool Under(const engine::SceneObject* o, std::string_view name) {
  for (; o; o = o->Parent())
    if (o->Name() == name) return true;
  return false;
}

// Drawn at all: no switched-off canvas above it and not faded out.
bool Visible(const engine::SceneObject* o) {
  for (const engine::SceneObject* p = o; p; p = p->Parent())
    for (auto* c : p->GetComponents<engine::Canvas>())
      if (!c->Enabled()) return false;
  return engine::CanvasGroup::EffectiveAlpha(o) > 0.05f;
}

// The buttons a player could press now outside the control panel and the top bar: a popup's,
// an intro's, a choice's.
std::vector<engine::Button*> OfferedButtons() {
  std::vector<engine::Button*> offered;
  for (engine::SceneObject* root : engine::Engine::Roots()) {
    if (!root->ActiveInHierarchy()) continue;
    for (engine::Button* b : root->GetComponentsInChildren<engine::Button>()) {
      const engine::SceneObject* o = b->Owner();
      if (!o->ActiveInHierarchy() || !b->IsInteractable() || !Visible(o)) continue;
      if (Under(o, "ControlPanel") || Under(o, "TopPanel") || Under(o, "AutoSpinPanel")) continue;
      offered.push_back(b);
    }
  }
  return offered;
}

class Player {
 public:
  Player(const ScenePlayOptions& options, engine::HeadlessBackend& app)
      : options_(options), app_(app), choices_(options.seed ^ 0x9e3779b97f4a7c15ULL) {}

  ScenePlayResult Play(const ScenePlayProgress& progress) {
    auto started = BaseSlotGame::OnSpinStarted.Add([this] {
      lastSpinAt_ = engine::Time::GameTime();
      OnSpinStarted();
    });
    const int64_t startWallet = Wallet();
    double busySince = engine::Time::GameTime();
    int64_t reported = 0;
    while (true) {
      BaseSlotGame* game = BaseSlotGame::Instance();
      // A player waits for a presentation to end, but not for ever: a slot that still says it
      // is presenting long after everything stopped gets its spin button pressed.
      if (!game || !game->isPlayingAnimation) presentingSince_ = engine::Time::GameTime();
      const bool presenting = game && game->isPlayingAnimation &&
                              engine::Time::GameTime() - presentingSince_ < kLongestPresentationSeconds;
      const bool settled = game && !game->isSpinning && !presenting && !game->isShowingPopup &&
                           !game->isFreeSpinEnabled && !game->isOnAutoSpinMode &&
                           !game->IsInvoking("StartSpin");
      // Popups and choices come up whatever the slot is doing.
      const bool tapped = TapSomething();
      if (tapped || !settled || Act(game)) busySince = engine::Time::GameTime();
      // Done once every paid spin is played and nothing has moved or asked for a tap a while.
      if (result_.spins >= options_.spins && engine::Time::GameTime() - busySince > kQuietSeconds)
        break;
      if (engine::Time::GameTime() - lastSpinAt_ > kStuckSeconds) throw Stuck(game);
      // About a hundred progress steps.
      if (progress && (result_.spins - reported) * 100 >= options_.spins)
        progress(reported = result_.spins, options_.spins);
      app_.Step();
      app_.SkipToNextTimer();
    }
    if (progress) progress(result_.spins, options_.spins);
    FinishRound(Wallet());
    // The wallet's own account of the whole session.
    result_.paid = Wallet() - startWallet + result_.staked;
    result_.gameSeconds = engine::Time::GameTime();
    return result_;
  }

 private:
  static constexpr double kQuietSeconds = 20;
  // No spin at all for this long: the scene waits for something the player cannot give.
  static constexpr double kStuckSeconds = 900;

  std::runtime_error Stuck(const BaseSlotGame* game) const {
    std::string what = "the scene stopped answering after " + std::to_string(result_.spins) +
                       " paid spins";
    if (game)
      what += std::string(" (") + (game->isFreeSpinEnabled ? "in free spins, " : "") +
              (game->isSpinning ? "spinning, " : "") +
              (game->isPlayingAnimation ? "presenting, " : "") +
              (game->isShowingPopup ? "showing a popup, " : "") +
              (game->isOnAutoSpinMode ? "auto-spinning, " : "") + "buttons offered:";
    for (engine::Button* b : OfferedButtons()) what += " " + b->Owner()->Name();
    return std::runtime_error(what + ")");
  }
  static constexpr double kHoldGiveUpSeconds = 5;
  static constexpr double kLongestPresentationSeconds = 30;

  // What a player does at a settled slot; true when it did something.
  bool Act(BaseSlotGame* game) {
    if (result_.spins >= options_.spins) return false;
    if (options_.bet && game->CurrentBetAmount() != options_.bet) return PressBet();
    // After an auto-spin run the last win may be looping on the reels: a tap on spin stops it
    // (or, with nothing looping, plays one spin), then the next run starts.
    if (tapSpinNext_) {
      tapSpinNext_ = false;
      return TapSpin();
    }
    return StartAutoSpin();
  }

  bool TapSomething() {
    // A player takes a moment between taps; popups animate in first.
    if (engine::Time::GameTime() - lastTap_ < 0.5) return false;
    std::vector<engine::Button*> offered = OfferedButtons();
    if (offered.empty()) return false;
    std::uniform_int_distribution<size_t> pick(0, offered.size() - 1);
    engine::Button* button = offered[pick(choices_)];
    lastTap_ = engine::Time::GameTime();
    if (auto* router = engine::PointerRouter::Installed()) return router->TapObject(*button->Owner());
    return false;
  }

  bool TapSpin() {
    ControlPanelView* panel = ControlPanelView::Instance();
    if (!panel || !panel->spinButton) return false;
    return engine::PointerRouter::Installed()->TapObject(*panel->spinButton->Owner());
  }

  bool PressBet() {
    ControlPanelView* panel = ControlPanelView::Instance();
    if (!panel || !panel->cyclePayButton || ++betPresses_ > 64)
      throw std::runtime_error("bet " + std::to_string(options_.bet) +
                               " cannot be chosen on the control panel");
    engine::PointerRouter::Installed()->TapObject(*panel->cyclePayButton->Owner());
    return true;
  }

  // Holds the spin button until the auto-spin picker opens, then picks its largest count.
  bool StartAutoSpin() {
    ControlPanelView* panel = ControlPanelView::Instance();
    if (!panel) return false;
    engine::SceneObject* picker = panel->autoSpinPanel;
    if (picker && picker->ActiveInHierarchy()) {
      engine::Button* largest = nullptr;
      for (engine::Button* b : picker->GetComponentsInChildren<engine::Button>())
        if (b->Owner()->Name().starts_with("Count")) largest = b;
      if (!largest) throw std::runtime_error("the auto-spin picker offers no count");
      holding_ = false;
      tapSpinNext_ = true;
      return engine::PointerRouter::Installed()->TapObject(*largest->Owner());
    }
    if (!holding_) {
      holding_ = true;
      holdSince_ = engine::Time::GameTime();
      panel->StartRequestingAutoPlay();
      return true;
    }
    if (engine::Time::GameTime() - holdSince_ < kHoldGiveUpSeconds) return true;
    // No picker came up: one spin at a time.
    holding_ = false;
    panel->StopRequestingAutoPlay();
    return TapSpin();
  }

  void OnSpinStarted() {
    BaseSlotGame* game = BaseSlotGame::Instance();
    if (!game) return;
    // A feature is counted by its first free spin after a paid one.
    const bool freeSpin = game->isFreeSpinEnabled;
    if (freeSpin && !lastWasFree_) ++result_.freeSpinRuns;
    lastWasFree_ = freeSpin;
    if (freeSpin) return;
    const int64_t wallet = Wallet();
    if (result_.spins > 0) FinishRound(wallet + game->TotalPayLines() * game->CurrentBetAmount());
    result_.stakeGC = static_cast<int64_t>(game->TotalPayLines()) * game->CurrentBetAmount();
    result_.staked += result_.stakeGC;
    roundStart_ = wallet;
    // The last paid spin: the auto-spin run ends with it.
    if (++result_.spins >= options_.spins) game->OnAutoSpinStopped();
  }

  // The round that began at roundStart_ ends with the wallet at `walletBeforeNextStake`.
  void FinishRound(int64_t walletBeforeNextStake) {
    if (result_.spins == 0) return;
    const int64_t win = walletBeforeNextStake - roundStart_;
    result_.paid += win;
    const double inStakes = static_cast<double>(win) / static_cast<double>(result_.stakeGC);
    result_.sumSquares += inStakes * inStakes;
    roundStart_ = walletBeforeNextStake;
  }

  const ScenePlayOptions& options_;
  engine::HeadlessBackend& app_;
  std::mt19937_64 choices_;
  ScenePlayResult result_;
  int64_t roundStart_ = 0;
  double lastTap_ = -1;
  double lastSpinAt_ = 0;
  double presentingSince_ = 0;
  bool lastWasFree_ = false;
  int betPresses_ = 0;
  bool tapSpinNext_ = false;
  bool holding_ = false;
  double holdSince_ = 0;
};

}  // namespace

ScenePlayResult PlayScene(const ScenePlayOptions& options, const ScenePlayProgress& progress) {
  TempDataDir data;
  engine::Log::SetEnabled(false);
  engine::Engine::Reset();
  SlotEngine::SlotServices::Reset();
  engine::Platform::SetDataDir(data.Path());
  engine::Preferences::Reload();
  engine::Assets::SetFilesRequired(false);
  engine::PointerRouter::Install(&engine::UIPointerRouter::Instance());
  engine::Random::Seed(options.seed);
  engine::HeadlessBackend app(options.frameSeconds);

  Themes::ThemeScenes::RegisterAll();
  if (!engine::Scenes::Has(options.scene))
    throw std::runtime_error("no scene called " + options.scene);
  CreateManagers(options.startBalance);
  engine::Scenes::Load(options.scene);
  app.Step();
  Player player(options, app);
  ScenePlayResult result = player.Play(progress);
  engine::Engine::Reset();
  SlotEngine::SlotServices::Reset();
  return result;
}

}  // namespace Game::Slotsim
