/*
 * Checks which copy of a singleton component becomes the instance, and what happens to later
 * copies when objects are created directly, in the middle of a frame or by loading scenes.
 * Managers log their hooks under a tag, so the log shows whether a rejected copy ever ran. An
 * instance lasts as long as its object: it goes with its scene unless it is marked persistent, and
 * the next copy can then take its place.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/backends/headless/HeadlessBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Scenes.h"
#include "game/frame/Singleton.h"

namespace Game::Utility {
namespace {

using engine::Engine;
using engine::SceneObject;
using engine::Scenes;

std::vector<std::string> g_hooks;

class Manager : public Singleton<Manager> {
 public:
  explicit Manager(std::string tag = "") : tag(std::move(tag)) {}
  std::string tag;

 protected:
  // The pattern every manager follows: base first, and nothing more on a duplicate.
  void OnCreate() override {
    Singleton<Manager>::OnCreate();
    // The base call decides who is the instance. A rejected copy finds another object there and
    // leaves before it logs or sets up anything.
    if (Instance() != this) return;
    g_hooks.push_back(tag + ".Create");
  }
  void OnEnable() override { g_hooks.push_back(tag + ".Enable"); }
  void OnUpdate() override { g_hooks.push_back(tag + ".Update"); }
};

// A theme game reached through its base's instance.
class BaseGame : public Singleton<BaseGame> {};
class ThemeGame : public BaseGame {};

class SingletonTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::Reset();
    g_hooks.clear();
  }
  void TearDown() override { Engine::Reset(); }

  static Manager* Spawn(const std::string& name, bool persistent = false) {
    auto* object = SceneObject::Create(name);
    object->SetActive(false);  // scene data is set before the object wakes
    // The object's name doubles as the tag, so log entries can be matched to objects.
    auto* manager = object->AddComponent<Manager>(name);
    manager->DontDestroyObjectOnLoad = persistent;
    object->SetActive(true);
    return manager;
  }

  engine::HeadlessBackend app;
};

TEST_F(SingletonTest, FirstInstanceWinsAndALaterCopyRemovesItsWholeObject) {
  Manager* first = Spawn("First");
  auto* second = SceneObject::Create("Second");
  // The child shows that a rejected copy takes down its whole object tree, not just the component.
  SceneObject::Create("Child", second);
  second->AddComponent<Manager>("Second");
  app.Step();
  app.Step();

  EXPECT_EQ(Manager::Instance(), first);
  EXPECT_NE(Engine::Find("First"), nullptr);
  EXPECT_EQ(Engine::Find("Second"), nullptr);
  EXPECT_EQ(Engine::Find("Second/Child"), nullptr);
  EXPECT_EQ(g_hooks, (std::vector<std::string>{"First.Create", "First.Enable", "First.Update",
                                               "First.Update"}))
      << "the copy runs none of its hooks";
}

TEST_F(SingletonTest, CopiesMadeDuringAFrameAreGoneByTheEndOfThatFrame) {
  // Has to be persistent, because the callback below loads another scene and the instance must
  // outlive that load.
  Manager* first = Spawn("First", /*persistent=*/true);
  Scenes::Register("Extra",
                   [] { SceneObject::Create("SceneCopy")->AddComponent<Manager>("SceneCopy"); });
  bool made = false;
  // Covers two ways for a copy to appear within one frame: created at once by running code, and
  // built by the scene load at the end of the frame.
  first->Invoke("copies", 0, [&] {
    SceneObject::Create("Copy")->AddComponent<Manager>("Copy");
    Scenes::Load("Extra");  // built at the end of this frame
    made = true;
  });
  ASSERT_TRUE(app.RunUntil([&] { return made; }, 1.0));

  EXPECT_EQ(Manager::Instance(), first);
  EXPECT_EQ(Engine::Find("Copy"), nullptr);
  EXPECT_EQ(Engine::Find("SceneCopy"), nullptr);
  EXPECT_NE(Engine::Find("First"), nullptr);
}

TEST_F(SingletonTest, NextCopyRegistersOnceTheSceneOfTheInstanceIsUnloaded) {
  Scenes::Register("Lobby", [] { Spawn("Manager"); });
  Scenes::Register("Slot", [] {});
  Scenes::Load("Lobby");
  Manager* old = Manager::Instance();
  ASSERT_NE(old, nullptr);

  Scenes::Load("Slot");
  EXPECT_EQ(Manager::Instance(), nullptr) << "a destroyed instance tests as absent";

  Scenes::Load("Lobby");
  Manager* fresh = Manager::Instance();
  ASSERT_NE(fresh, nullptr);
  // Both the old and the new object are called "Manager", so this confirms that the instance
  // belongs to the one in the scene now.
  EXPECT_EQ(fresh->Owner(), Engine::Find("Manager"));
  // Gives a removal that was put off to the end of a frame the chance to happen before the object
  // is looked up again.
  app.Step();
  EXPECT_NE(Engine::Find("Manager"), nullptr) << "the new copy was not taken for a duplicate";
}

TEST_F(SingletonTest, PersistentInstanceSurvivesLoadsAndItsSceneCopiesRemoveThemselves) {
  Scenes::Register("Init", [] { Spawn("Manager", /*persistent=*/true); });
  Scenes::Register("Menu", [] {});
  Scenes::Load("Init");
  Manager* first = Manager::Instance();

  Scenes::Load("Menu");
  EXPECT_EQ(Manager::Instance(), first);
  Scenes::Load("Init");  // builds another copy
  app.Step();
  EXPECT_EQ(Manager::Instance(), first);
  // Only the persistent object is left at the top level, so the second copy's object is gone and
  // not merely unregistered.
  EXPECT_EQ(Engine::Roots().size(), 1u);
}

TEST_F(SingletonTest, DerivedClassIsReachedThroughItsBaseInstance) {
  // ThemeGame declares no singleton of its own. It registers through BaseGame, so the instance is
  // found under the base type.
  auto* theme = SceneObject::Create("Slot")->AddComponent<ThemeGame>();
  EXPECT_EQ(BaseGame::Instance(), theme);
}

}  // namespace
}  // namespace Game::Utility
