/*
 * Checks delayed and repeating calls on a component: when they fire, how they are cancelled and
 * what ends them. Each test gets a fresh host after an engine reset, and time passes only through
 * app.RunFor, so a call can fire only inside it.
 */
#include <gtest/gtest.h>

#include "engine/backends/headless/HeadlessBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

class Host : public Component {};

class DelayedCallTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::Reset();
    host = SceneObject::Create("host")->AddComponent<Host>();
  }
  void TearDown() override { Engine::Reset(); }

  HeadlessBackend app{0.1};
  Host* host = nullptr;
  int calls = 0;
};

TEST_F(DelayedCallTest, RunsOnceAfterItsDelay) {
  host->Invoke("StartSpin", 1.0, [&] { ++calls; });
  EXPECT_TRUE(host->IsInvoking("StartSpin"));
  // The two runs add up to 1.05 s and so bracket the 1.0 s delay.
  app.RunFor(0.95);
  EXPECT_EQ(calls, 0);
  app.RunFor(0.1);
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(host->IsInvoking("StartSpin"));
  app.RunFor(2);
  EXPECT_EQ(calls, 1);
}

TEST_F(DelayedCallTest, CancelledByNameOnly) {
  int other = 0;
  host->Invoke("StartSpin", 1.0, [&] { ++calls; });
  host->Invoke("ShowWin", 1.0, [&] { ++other; });
  host->CancelInvoke("StartSpin");
  EXPECT_FALSE(host->IsInvoking("StartSpin"));
  // Without a name the question is whether any call is pending; ShowWin still is.
  EXPECT_TRUE(host->IsInvoking());
  app.RunFor(1.5);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(other, 1);
}

// Disabling the host leaves "a" pending and it fires; destroying the host drops "b", so the count
// stays at 1.
TEST_F(DelayedCallTest, EndsWithItsComponentButNotWithDisabling) {
  host->Invoke("a", 0.5, [&] { ++calls; });
  host->SetEnabled(false);
  app.RunFor(1);
  EXPECT_EQ(calls, 1);
  host->Invoke("b", 0.5, [&] { ++calls; });
  Component::Destroy(host);
  app.RunFor(1);
  EXPECT_EQ(calls, 1);
}

TEST_F(DelayedCallTest, RepeatsAndMayCancelItself) {
  host->InvokeRepeating("tick", 0.2, 0.2, [&] {
    // Cancels from inside the third call. At one call every 0.2 s, the 5 s below would otherwise
    // leave room for over twenty.
    if (++calls == 3) host->CancelInvoke("tick");
  });
  app.RunFor(5);
  EXPECT_EQ(calls, 3);
}

TEST_F(DelayedCallTest, FollowsGameTime) {
  host->Invoke("later", 0.5, [&] { ++calls; });
  // At scale 0 the 2 s below add no game time, so the full 0.5 s delay is still ahead when the
  // scale returns to 1.
  Time::SetTimeScale(0);
  app.RunFor(2);
  EXPECT_EQ(calls, 0);
  Time::SetTimeScale(1);
  app.RunFor(0.6);
  EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace engine
