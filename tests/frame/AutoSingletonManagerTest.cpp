/*
 * Checks how a singleton manager is found, created on demand and replaced after its object is
 * destroyed. SoundBank counts its InitManager() calls, which tells an instance made by Instance()
 * from one placed in a scene. The registered instance outlives a single call, so the engine is
 * reset around each test.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "game/brisk/AutoSingletonManager.h"

namespace BriskTools {
namespace {

using engine::Engine;
using engine::SceneObject;

class SoundBank : public AutoSingletonManager<SoundBank> {
 public:
  int initCount = 0;
  void InitManager() override { ++initCount; }
};

class AutoSingletonManagerTest : public ::testing::Test {
 protected:
  void SetUp() override { Engine::Reset(); }
  void TearDown() override { Engine::Reset(); }
};

TEST_F(AutoSingletonManagerTest, MakesAnObjectNamedAfterTheClassWhenNoneExists) {
  SoundBank* bank = SoundBank::Instance();
  ASSERT_NE(bank, nullptr);
  EXPECT_EQ(bank->Owner(), Engine::Find("SoundBank"));
  EXPECT_EQ(bank->initCount, 1);
  EXPECT_EQ(SoundBank::Instance(), bank);
  EXPECT_EQ(bank->initCount, 1) << "set up once, when it was made on demand";
  // Still one root after repeated calls, so later lookups reuse the first object.
  EXPECT_EQ(Engine::Roots().size(), 1u);
}

TEST_F(AutoSingletonManagerTest, FindsTheFirstOneInTheScenesWithoutSettingItUp) {
  auto* holder = SceneObject::Create("Audio");
  auto* placed = SceneObject::Create("Bank", holder)->AddComponent<SoundBank>();
  SceneObject::Create("Other")->AddComponent<SoundBank>();

  // Two candidates exist, and the one created first wins even though it sits below another object.
  EXPECT_EQ(SoundBank::Instance(), placed);
  EXPECT_EQ(placed->initCount, 0) << "registered when created, so no lookup was needed";
  EXPECT_EQ(Engine::Find("SoundBank"), nullptr);
}

TEST_F(AutoSingletonManagerTest, DestroyedInstanceIsReplacedInsteadOfHandedOut) {
  SoundBank* first = SoundBank::Instance();
  SceneObject::Destroy(first->Owner());

  SoundBank* second = SoundBank::Instance();
  ASSERT_NE(second, nullptr);
  // The new instance is judged by being alive and set up once, not by its address, since freed
  // memory may be reused.
  EXPECT_TRUE(second->IsAlive());
  EXPECT_EQ(second->initCount, 1);
}

}  // namespace
}  // namespace BriskTools
