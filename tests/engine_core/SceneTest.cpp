/*
 * Checks how a scene load swaps objects: which ones outlive it, at what point of a frame it takes
 * effect, and how an asynchronous load reports progress or failure. Every test starts from a reset
 * engine with scenes "A" and "B" registered, so looking up "rootA" or "rootB" tells whose content
 * is alive. Frames are advanced by hand with app.Step().
 */
#include <gtest/gtest.h>

#include "engine/backends/headless/HeadlessBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Scenes.h"

namespace engine {
namespace {

class SceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::Reset();
    Scenes::Register("A", [] { SceneObject::Create("rootA"); });
    Scenes::Register("B", [] { SceneObject::Create("rootB"); });
  }
  void TearDown() override { Engine::Reset(); }
  // Built before SetUp runs and destroyed after TearDown, so both engine resets happen while the
  // backend exists.
  HeadlessBackend app;
};

class Loader : public Component {
 public:
  void OnUpdate() override {
    if (load) Scenes::Load("B");
    // The component sits on a persistent object that outlives the load, so without clearing the
    // flag it would ask for "B" again on the next frame.
    load = false;
  }
  bool load = false;
};

TEST_F(SceneTest, LoadReplacesTheSceneButKeepsPersistentObjects) {
  Scenes::Load("A");
  auto* keep = SceneObject::Create("keep");
  keep->DontDestroyOnLoad();
  auto* child = SceneObject::Create("child", keep);
  child->DontDestroyOnLoad();  // marks its root
  // The Ptr turns false once its object is destroyed; a raw pointer could not be tested after the
  // load.
  Ptr<SceneObject> a(Engine::Find("rootA"));
  ASSERT_TRUE(a);
  Scenes::Load("B");
  EXPECT_FALSE(a);
  EXPECT_EQ(Engine::Find("keep/child"), child);
  EXPECT_NE(Engine::Find("rootB"), nullptr);
  EXPECT_EQ(Scenes::Active(), "B");
}

TEST_F(SceneTest, LoadDuringAFrameHappensAtItsEnd) {
  Scenes::Load("A");
  auto* keep = SceneObject::Create("keep");
  keep->DontDestroyOnLoad();
  auto* loader = keep->AddComponent<Loader>();
  loader->load = true;
  app.Step();
  EXPECT_EQ(Engine::Find("rootA"), nullptr);
  EXPECT_NE(Engine::Find("rootB"), nullptr);
}

TEST_F(SceneTest, UnknownSceneIsReported) {
  EXPECT_FALSE(Scenes::Load("Nope"));
  auto op = Scenes::LoadAsync("Nope");
  bool completed = false;
  op->OnCompleted([&](const SceneLoadOperation& o) { completed = o.Failed(); });
  app.Step();
  EXPECT_TRUE(completed);
  EXPECT_TRUE(op->IsDone());
  EXPECT_EQ(op->Error(), "no such scene: Nope");
}

TEST_F(SceneTest, AsyncLoadHoldsAtNinetyPercentUntilAllowed) {
  Scenes::Load("A");
  Scenes::SetAsyncLoadFrames(4);
  auto op = Scenes::LoadAsync("B");
  op->AllowActivation(false);
  std::vector<float> progress;
  for (int i = 0; i < 8; ++i) {
    app.Step();
    progress.push_back(op->Progress());
  }
  // The climb to 0.9 is spread over 4 frames, so one frame gives 0.9 / 4 = 0.225; the later steps
  // of the 8 must stay at 0.9.
  EXPECT_FLOAT_EQ(progress[0], 0.225f);
  EXPECT_FLOAT_EQ(progress.back(), 0.9f);
  EXPECT_FALSE(op->IsDone());
  EXPECT_NE(Engine::Find("rootA"), nullptr);
  op->AllowActivation();
  app.Step();
  EXPECT_TRUE(op->IsDone());
  EXPECT_FLOAT_EQ(op->Progress(), 1.f);
  EXPECT_EQ(Engine::Find("rootA"), nullptr);
  EXPECT_NE(Engine::Find("rootB"), nullptr);
}

}  // namespace
}  // namespace engine
