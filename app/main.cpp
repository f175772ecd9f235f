// lumora-mini: the game program. Opens a window with the SDL backend (or runs headless),
// loads the first scene and runs the frame loop; see README.md for the flags.
#include <chrono>
#include <cstdio>
#include <exception>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/AppOptions.h"
#include "app/AutoplayPlayer.h"
#include "app/AutoplayScript.h"
#include "app/SceneRegistry.h"
#include "engine/backends/headless/HeadlessBackend.h"
#include "engine/backends/sdl/SdlBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Scenes.h"
#include "engine/platform/Platform.h"
#include "engine/ui/AppLoop.h"
#include "engine/ui/Assets.h"
#include "engine/ui/MissingAssetError.h"
#include "engine/ui/ToastOverlay.h"
#include "game/backend/BackendConfig.h"
#include "game/backend/PlayFabManager.h"
#include "game/backend/auth/DevSignInLogin.h"
#include "game/frame/AppLoopFrameTiming.h"
#include "game/frame/FrameRateManager.h"
#include "game/progression/rewards/ReplenishCoinManager.h"
#include "game/scenes/GameManagers.h"
#ifdef LUMORA_DEV_PANEL
#include "app/DevPanel.h"
#include "engine/backends/sdl/SdlImGuiOverlay.h"
#include "game/frame/constants/DeploymentSettings.h"
#endif
#include "game/slot_engine/SlotCheats.h"

namespace {

// Holds the frame while a backend reply is on its way and nothing from it is queued yet (a
// real-time limit guards against a service that never answers).
void WaitForBackendReplies() {
  auto* backend = Game::Managers::PlayFabManager::Instance();
  if (!backend) return;
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (backend->Client().InFlight() > 0 && engine::MainThread::Pending() == 0 &&
         std::chrono::steady_clock::now() < giveUp)
    std::this_thread::sleep_for(std::chrono::microseconds(200));
}

// Returns the code it is given so that callers can report and leave in one statement. Code 2
// stands for options that cannot be used, 1 for a failure while starting or running.
int Fail(const std::string& line, int code) {
  std::fprintf(stderr, "lumora-mini: %s\n", line.c_str());
  return code;
}

int Run(const AppOptions& options) {
  if (!options.dataDir.empty()) engine::Platform::SetDataDir(options.dataDir);
  engine::Random::Seed(options.StartSeed());
  if (!options.assetsDir.empty()) engine::Assets::SetDirectory(options.assetsDir);

  std::vector<AutoplayCommand> script;
  if (!options.autoplay.empty()) {
    std::string error;
    auto parsed = AutoplayScript::Load(options.autoplay, error);
    if (!parsed) return Fail(error, 2);
    script = std::move(*parsed);
  }

  std::unique_ptr<engine::Backend> backend;
  if (options.headless) {
    if (!options.screenshot.empty())
      return Fail("--screenshot needs a window (drop --headless)", 2);
    backend = std::make_unique<engine::HeadlessBackend>(1.0 / options.fps);
  } else {
    std::string error;
    backend = engine::SdlBackend::Create({}, &error);
    if (!backend) return Fail(error + "; use --headless or run under xvfb-run", 1);
  }

  if (!options.backendUrl.empty() &&
      !Game::Networking::PlayFab::BackendConfig::SetUrl(options.backendUrl))
    return Fail("--backend wants http://127.0.0.1:N or an https address, not " + options.backendUrl,
                2);
  Game::Scenes::GameManagers::keepLogOutput = options.log;
  Game::SlotEngine::SlotCheats::grid = options.cheatGrid;
  Game::SlotEngine::SlotCheats::extra = options.cheatExtra;
  if (!options.devSignIn.empty()) Game::Modules::Auth::DevSignInLogin::Enable(options.devSignIn);
#ifdef LUMORA_DEV_PANEL
  // A development build's deployment settings may switch developer mode on for every start.
  const bool developer = options.dev || Game::GlobalConstants::DeploymentSettings::Get(
                                            DevPanel::kDeploymentSetting) == "on";
#else
  const bool developer = false;
#endif
  Game::Managers::ReplenishCoinManager::developerShortcut = developer;
  const std::string first = SceneRegistry::RegisterAll(options);
  if (!engine::Scenes::Has(first)) return Fail("no scene called " + first + " (see --help)", 2);
  engine::ToastOverlay::Create();
  engine::Scenes::Load(first);
#ifdef LUMORA_DEV_PANEL
  // Only in developer mode: without it nothing of the panel exists, not even its event hook.
  std::unique_ptr<DevPanel> devPanel;
  if (developer) {
    devPanel = std::make_unique<DevPanel>();
    if (auto* sdl = dynamic_cast<engine::SdlBackend*>(backend.get())) {
      auto overlay = std::make_unique<engine::SdlImGuiOverlay>(
          sdl->Window(), sdl->Renderer(), [panel = devPanel.get()] { panel->Draw(); }, true);
      devPanel->SetShown([shown = overlay.get()](bool on) { shown->SetVisible(on); });
      sdl->SetOverlay(std::move(overlay));
    }
  }
#else
  if (options.dev) return Fail("this build has no developer panel (LUMORA_DEV_PANEL=OFF)", 2);
#endif

  const bool scripted = !options.autoplay.empty() || !options.screenshot.empty();
  AutoplayPlayer player(std::move(script), *backend, options.screenshot,
                        /*stopAtEnd=*/options.headless);
#ifdef LUMORA_DEV_PANEL
  if (devPanel)
    player.SetDevCommands([panel = devPanel.get()](const std::string& line, std::string& error) {
      return panel->Run(line, error);
    });
#endif
  engine::AppLoop::Options loop;
  if (options.headless) {
    // Fixed steps; a script runs as fast as it can, otherwise frames keep real time.
    loop.fixedStep = 1.0 / options.fps;
    engine::AppLoop::SetFrameRateCap(0);
    const bool realTime = !scripted;
    const double step = loop.fixedStep;
    loop.beforeFrame = [&player, scripted, realTime, step] {
      if (realTime) std::this_thread::sleep_for(std::chrono::duration<double>(step));
      // Frames outrun the backend's real-time replies; a script waits for them as a player
      // in the window would.
      if (scripted) WaitForBackendReplies();
      return scripted ? player.BeforeFrame() : true;
    };
  } else {
    if (scripted) loop.beforeFrame = [&player] { return player.BeforeFrame(); };
  }
  // In a window the frame pacer holds --fps; it switches the loop's own cap off.
  Game::Utility::AppLoopFrameTiming timing(*backend);
  if (!options.headless) {
    Game::Utility::FrameRateManager::UseTiming(&timing);
    engine::SceneObject* pacer = engine::SceneObject::Create("FrameRateManager");
    pacer->DontDestroyOnLoad();
    pacer->AddComponent<Game::Utility::FrameRateManager>()->TargetFrameRate =
        static_cast<float>(options.fps);
  }
  engine::AppLoop::Run(*backend, loop);
#ifdef LUMORA_DEV_PANEL
  if (auto* sdl = dynamic_cast<engine::SdlBackend*>(backend.get())) sdl->SetOverlay(nullptr);
  devPanel.reset();
#endif
  engine::Engine::Reset();  // scene objects go before the backend that draws and plays them
  Game::Utility::FrameRateManager::UseTiming(nullptr);
  return player.ExitCode();
}

}  // namespace

int main(int argc, char** argv) {
  std::string error;
  // The first argument is the program's own name and is skipped.
  auto options = AppOptions::Parse(std::vector<std::string>(argv + 1, argv + argc), error);
  if (!options) return Fail(error, 2);
  if (options->help) {
    std::fputs(AppOptions::Usage().c_str(), stdout);
    return 0;
  }
  // A missing asset is caught ahead of the general handler, so its message is printed without the
  // "stopped: " prefix.
  try {
    return Run(*options);
  } catch (const engine::MissingAssetError& e) {
    return Fail(e.what(), 1);
  } catch (const std::exception& e) {
    return Fail(std::string("stopped: ") + e.what(), 1);
  }
}
