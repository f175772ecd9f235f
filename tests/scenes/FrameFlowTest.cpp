/*
 * Tests what carries the player through a change of scene: the start-up task log, the scene
 * switcher and the loading bar. The tests advance the engine with RunUntil() or Step() and watch
 * callbacks, events and object state from frame to frame. The scene switcher sits on an object
 * that outlives the scenes, while its load routine runs on a component of the scene being left.
 * The loader finishes when two conditions have both been met, the bar at 90 % and StopLoader()
 * called, in either order.
 */
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Scenes.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/frame/GameSceneManager.h"
#include "game/frame/InitializationTask.h"
#include "game/frame/Loader.h"
#include "game/frame/LoadingView.h"
#include "game/frame/TickTimer.h"
#include "tests/scenes/ScenesFixture.h"

namespace lumora::test {
namespace {

using Game::Managers::GameSceneManager;
using Game::Utility::InitializationTask;
using Game::Utility::Loader;
using Game::Utility::LoadingView;
using Game::Utility::TickTimer;

// A component to run routines on, as the caller of LoadSceneAsync does.
class RoutineHost : public engine::Component {};

using InitializationTaskTest = ScenesFixture;

// Completing is not guarded against repetition: the second call logs another line, while progress
// stays at 1.
TEST_F(InitializationTaskTest, LogsItsStartAndEachCompletion) {
  InitializationTask task("login_progress");
  EXPECT_EQ(task.Progress(), 0);
  EXPECT_FALSE(task.IsDone());
  task.CompleteTask();
  task.CompleteTask();
  EXPECT_EQ(task.Progress(), 1);
  EXPECT_TRUE(task.IsDone());
  EXPECT_EQ(lines, (std::vector<std::string>{"Starting task login_progress",
                                             "Completed task login_progress",
                                             "Completed task login_progress"}));
}

// A scene switcher on a surviving object and two plain scenes.
class LoadSceneAsyncTest : public ScenesFixture {
 protected:
  void SetUp() override {
    ScenesFixture::SetUp();
    engine::Scenes::Register("From", [] { engine::SceneObject::Create("FromRoot"); });
    engine::Scenes::Register("Target", [] { engine::SceneObject::Create("TargetRoot"); });
    // Spreads the load over several frames, so that there are intermediate progress values to
    // report.
    engine::Scenes::SetAsyncLoadFrames(6);
    engine::SceneObject* keep = engine::SceneObject::Create("Keep");
    // The switcher must survive the scene it unloads; `host` does not, so its pointer is invalid
    // once "Target" is active.
    keep->DontDestroyOnLoad();
    manager = keep->AddComponent<GameSceneManager>();
    engine::Scenes::Load("From");
    host = engine::Engine::Find("FromRoot")->AddComponent<RoutineHost>();
  }

  GameSceneManager* manager = nullptr;
  RoutineHost* host = nullptr;
};

TEST_F(LoadSceneAsyncTest, ActivatesTwoSecondsAfterTheLoadReachesNinetyPercent) {
  std::vector<float> reported;
  host->StartRoutine(manager->LoadSceneAsync("Target", [&](float p) { reported.push_back(p); }));
  double reachedAt = -1;
  // Find when the engine's load reports 0.9: the first frame no progress is reported.
  size_t before = 0;
  ASSERT_TRUE(RunUntil(
      [&] {
        // `before` is the number of reports at the previous check. If the counts run 1, 2, 3, 3,
        // the fourth check sees no new report and takes that frame's time. Requiring at least one
        // report keeps the frames before the first from matching.
        if (reachedAt < 0 && reported.size() > 0 && reported.size() == before)
          reachedAt = engine::Time::GameTime();
        before = reported.size();
        return engine::Scenes::Active() == "Target";
      },
      10));
  const double activatedAt = engine::Time::GameTime();
  ASSERT_GE(reachedAt, 0);
  EXPECT_GE(activatedAt - reachedAt, GameSceneManager::kActivationHoldSeconds - 1e-6);
  // The 0.2 allows for the switch happening on a whole frame and not at the exact end of the hold;
  // the tiny margin above covers floating-point error.
  EXPECT_LE(activatedAt - reachedAt, GameSceneManager::kActivationHoldSeconds + 0.2);
  ASSERT_FALSE(reported.empty());
  for (size_t i = 0; i < reported.size(); ++i) {
    EXPECT_GE(reported[i], 0);
    // The full value 1 is not passed to the callback, so a caller can't use it as the sign that
    // the scene is ready.
    EXPECT_LT(reported[i], 1);
    if (i > 0) {
      EXPECT_GE(reported[i], reported[i - 1]);
    }
  }
  EXPECT_EQ(engine::Engine::Find("FromRoot"), nullptr);
}

TEST_F(LoadSceneAsyncTest, UnknownSceneLogsAndChangesNothing) {
  bool called = false;
  engine::RoutineHandle handle =
      host->StartRoutine(manager->LoadSceneAsync("Nowhere", [&](float) { called = true; }));
  // Three seconds is longer than the two-second activation hold, so a delayed switch would be
  // noticed as well.
  RunUntil([] { return false; }, 3);
  EXPECT_EQ(Count("Scene doesn't exist"), 1);
  EXPECT_FALSE(called);
  // The routine must end by itself and not wait for a load that never began.
  EXPECT_FALSE(host->IsRunning(handle));
  EXPECT_EQ(engine::Scenes::Active(), "From");
}

TEST_F(LoadSceneAsyncTest, LoadSceneReplacesTheSceneAndHidesTheOverlay) {
  // The overlay is placed on the surviving object, so the scene change alone would leave it on
  // screen; it has to be hidden explicitly.
  engine::SceneObject* keep = manager->Owner();
  engine::SceneObject* layer = engine::SceneObject::Create("Layer", keep);
  auto* overlay = keep->AddComponent<LoadingView>();
  overlay->canvas = layer;
  overlay->Show();
  ASSERT_TRUE(overlay->IsShowing());
  manager->LoadScene("Target");
  app.Step();
  EXPECT_EQ(engine::Scenes::Active(), "Target");
  EXPECT_FALSE(overlay->IsShowing());
}

// A loader with its bar, label and the busy overlay, ticked by a TickTimer.
class LoaderTest : public ScenesFixture {
 protected:
  void SetUp() override {
    ScenesFixture::SetUp();
    engine::SceneObject* root = engine::SceneObject::Create("Root");
    root->SetActive(false);
    root->AddComponent<TickTimer>();
    layer = engine::SceneObject::Create("Overlay", root);
    overlay = root->AddComponent<LoadingView>();
    overlay->canvas = layer;
    bar = engine::SceneObject::Create("Bar", layer)->AddComponent<engine::Image>();
    label = engine::SceneObject::Create("Label", layer)->AddComponent<engine::Text>();
    loader = root->AddComponent<Loader>();
    loader->LoaderImage = bar;
    loader->progressText = label;
    // Together with the TickTimer on the same root this sets the pace of the bar; the short waits
    // in the tests below rely on it.
    loader->targetTime = 1.0f;
    root->SetActive(true);
    overlay->Show();
    // Goes into the same list as the StopLoader() action, so one comparison checks both the count
    // and the order.
    unload = Loader::OnLoadingMenuUnload.Add([this] { events.push_back("unload"); });
  }

  engine::SceneObject* layer = nullptr;
  LoadingView* overlay = nullptr;
  engine::Image* bar = nullptr;
  engine::Text* label = nullptr;
  Loader* loader = nullptr;
  std::vector<std::string> events;
  engine::Event<>::Subscription unload;
};

TEST_F(LoaderTest, AnEarlyResponseStillWaitsForNinetyPercent) {
  loader->StartLoader();
  RunUntil([] { return false; }, 0.3);
  loader->StopLoader([this] { events.push_back("action at " + label->GetText()); });
  RunUntil([] { return false; }, 0.3);
  // StopLoader() only stores the action while the bar is still short of 90 %. Running it at once
  // would cut the bar off.
  EXPECT_TRUE(events.empty());  // the bar is not at 90 % yet
  EXPECT_LT(bar->FillAmount(), 0.9f);
  ASSERT_TRUE(RunUntil([&] { return events.size() == 2; }, 3));
  // The action runs with the label already at 100%, and before the unload event.
  EXPECT_EQ(events, (std::vector<std::string>{"action at 100%", "unload"}));
  EXPECT_FALSE(overlay->IsShowing());
  // Flags, time and bar are all reset, so the same loader can be started again.
  EXPECT_FALSE(loader->isLoaderCompleted || loader->isResponseRecived);
  EXPECT_EQ(loader->currentTime, 0);
  EXPECT_EQ(bar->FillAmount(), 0);
}

TEST_F(LoaderTest, TheBarHoldsAtNinetyUntilTheResponseArrives) {
  loader->StartLoader();
  // Far longer than targetTime, to show that time alone can't carry the bar past 90 %.
  RunUntil([] { return false; }, 20);
  EXPECT_EQ(label->GetText(), "90%");
  EXPECT_FLOAT_EQ(bar->FillAmount(), 0.9f);
  EXPECT_TRUE(loader->isLoaderCompleted);
  EXPECT_TRUE(events.empty());
  EXPECT_TRUE(overlay->IsShowing());
  loader->StopLoader([this] { events.push_back("action at " + label->GetText()); });
  ASSERT_TRUE(RunUntil([&] { return events.size() == 2; }, 1));
  EXPECT_EQ(events, (std::vector<std::string>{"action at 100%", "unload"}));
  EXPECT_FALSE(overlay->IsShowing());
}

TEST_F(LoaderTest, PercentLabelRoundsHalvesToEven) {
  const struct {
    float p;
    // Eighths are exact in binary, so these are true ties: 12.5 goes down to 12, 37.5 up to 38 and
    // 62.5 down to 62. Rounding halves up would give 13 and 63.
    const char* text;
  } cases[] = {{0, "0%"},       {0.125f, "12%"}, {0.375f, "38%"},
               {0.625f, "62%"}, {0.5f, "50%"},   {0.8f, "80%"}};
  for (const auto& c : cases) {
    loader->SetLoadingUI(c.p);
    EXPECT_EQ(label->GetText(), c.text) << c.p;
    EXPECT_FLOAT_EQ(bar->FillAmount(), c.p);
    EXPECT_FALSE(loader->isLoaderCompleted);
  }
  // Reaching 0.9 sets the flag inside SetLoadingUI() itself; 0.8 above leaves it clear.
  loader->SetLoadingUI(0.9f);
  EXPECT_TRUE(loader->isLoaderCompleted);
}

}  // namespace
}  // namespace lumora::test
