/*
 * Checks the order in which components are created, enabled, started, updated, disabled and
 * destroyed as their objects are switched, moved and removed. Recorder components append each hook
 * to one shared log; Take() empties it between phases, so every comparison covers exactly one
 * phase. Changes made outside a frame show up at once, while app.Step() runs starts and updates
 * and then carries out the destruction requested during the frame. The last tests cover lookup by
 * path and world positions.
 */
#include <gtest/gtest.h>

#include "Recorder.h"
#include "engine/backends/headless/HeadlessBackend.h"
#include "engine/core/Engine.h"

namespace engine {
namespace {

using testing::Recorder;
using Log = std::vector<std::string>;

class LifecycleTest : public ::testing::Test {
 protected:
  void SetUp() override { Engine::Reset(); }
  void TearDown() override { Engine::Reset(); }
  // Returns what was logged since the last call.
  Log Take() { return std::exchange(log, {}); }

  // Recorders keep a raw pointer to this, so it has to exist for as long as one of them can still
  // write.
  Log log;
  HeadlessBackend app;
};

// Create and Enable run inside AddComponent itself. Start waits for the next frame, where it comes
// just before the first Update and is not repeated.
TEST_F(LifecycleTest, ComponentOnActiveObjectIsCreatedAtOnceAndStartsNextFrame) {
  auto* obj = SceneObject::Create("a");
  obj->AddComponent<Recorder>(&log, "a");
  EXPECT_EQ(Take(), (Log{"a.Create", "a.Enable"}));
  app.Step();
  EXPECT_EQ(Take(), (Log{"a.Start", "a.Update"}));
  app.Step();
  EXPECT_EQ(Take(), (Log{"a.Update"}));
}

TEST_F(LifecycleTest, HierarchyEnablesParentFirstStartsChildFirstAndDisablesChildFirst) {
  auto* parent = SceneObject::Create("p");
  auto* child = SceneObject::Create("c", parent);
  // Switched off before the components are added, which holds back even their Create until the
  // activation below.
  parent->SetActive(false);
  parent->AddComponent<Recorder>(&log, "p");
  child->AddComponent<Recorder>(&log, "c");
  EXPECT_TRUE(Take().empty()) << "nothing runs while the hierarchy is inactive";

  parent->SetActive(true);
  EXPECT_EQ(Take(), (Log{"p.Create", "p.Enable", "c.Create", "c.Enable"}));
  app.Step();
  // Starts go child first but updates parent first, so a parent's OnStart can count on its child
  // having started.
  EXPECT_EQ(Take(), (Log{"c.Start", "p.Start", "p.Update", "c.Update"}));

  parent->SetActive(false);
  EXPECT_EQ(Take(), (Log{"c.Disable", "p.Disable"}));
  EXPECT_FALSE(child->ActiveInHierarchy());
  // The child's own flag is untouched by the parent, which is why the child comes back by itself
  // when the parent does.
  EXPECT_TRUE(child->ActiveSelf());
  app.Step();
  EXPECT_TRUE(Take().empty()) << "inactive components are not updated";

  parent->SetActive(true);
  EXPECT_EQ(Take(), (Log{"p.Enable", "c.Enable"})) << "create and start happen once";
}

TEST_F(LifecycleTest, DestroyMidFrameEndsAtTheFlushChildBeforeParent) {
  auto* parent = SceneObject::Create("p");
  auto* child = SceneObject::Create("c", parent);
  auto* pr = parent->AddComponent<Recorder>(&log, "p");
  child->AddComponent<Recorder>(&log, "c");
  app.Step();
  // Throws away the setup and first frame, leaving only the destroying frame to compare.
  Take();

  // These references turn false once their target is gone, so they can be tested after the
  // destruction, when the raw pointers may no longer be used.
  Ptr<SceneObject> childRef(child);
  Ptr<Component> parentComponent(pr);
  pr->onUpdate = [&] {
    SceneObject::Destroy(parent);
    EXPECT_TRUE(parentComponent) << "still alive until the end of the frame";
  };
  app.Step();
  // The child still gets its Update after the request. At the flush both Disables come before
  // either Destroy, each time child first.
  EXPECT_EQ(Take(), (Log{"p.Update", "c.Update", "c.Disable", "p.Disable", "c.Destroy",
                         "p.Destroy"}));
  EXPECT_FALSE(childRef);
  EXPECT_FALSE(parentComponent);
  EXPECT_EQ(Engine::Find("p"), nullptr);
}

// b is created and enabled in the middle of a's update but gets no Update in that frame. In the
// next one its Start comes ahead of every Update, including a's.
TEST_F(LifecycleTest, ComponentAddedDuringUpdateStartsInTheNextFrame) {
  auto* obj = SceneObject::Create("a");
  auto* r = obj->AddComponent<Recorder>(&log, "a");
  app.Step();
  Take();
  r->onUpdate = [&] {
    r->onUpdate = nullptr;
    SceneObject::Create("b")->AddComponent<Recorder>(&log, "b");
  };
  app.Step();
  EXPECT_EQ(Take(), (Log{"a.Update", "b.Create", "b.Enable"}));
  app.Step();
  EXPECT_EQ(Take(), (Log{"b.Start", "a.Update", "b.Update"}));
}

TEST_F(LifecycleTest, DeactivatingASiblingMidFrameStopsItsUpdateAtOnce) {
  auto* a = SceneObject::Create("a");
  auto* b = SceneObject::Create("b");
  auto* ra = a->AddComponent<Recorder>(&log, "a");
  b->AddComponent<Recorder>(&log, "b");
  app.Step();
  Take();
  // b comes after a in the update order, so it is switched off before its turn and its Update is
  // dropped.
  ra->onUpdate = [&] { b->SetActive(false); };
  app.Step();
  EXPECT_EQ(Take(), (Log{"a.Update", "b.Disable"}));
}

TEST_F(LifecycleTest, DisabledComponentIsNotStartedUntilEnabled) {
  auto* obj = SceneObject::Create("a");
  auto* r = obj->AddComponent<Recorder>(&log, "a");
  r->SetEnabled(false);
  app.Step();
  // Enable is logged because the component was enabled on being added; Start had not run yet and
  // stays due until it is enabled again.
  EXPECT_EQ(Take(), (Log{"a.Create", "a.Enable", "a.Disable"}));
  r->SetEnabled(true);
  app.Step();
  EXPECT_EQ(Take(), (Log{"a.Enable", "a.Start", "a.Update"}));
}

TEST_F(LifecycleTest, DestroyingAComponentLeavesItsObject) {
  auto* obj = SceneObject::Create("a");
  auto* r = obj->AddComponent<Recorder>(&log, "a");
  Ptr<Recorder> ref(r);
  Component::Destroy(r);  // outside a frame: at once
  EXPECT_EQ(Take(), (Log{"a.Create", "a.Enable", "a.Disable", "a.Destroy"}));
  EXPECT_FALSE(ref);
  EXPECT_EQ(obj->GetComponent<Recorder>(), nullptr);
  EXPECT_TRUE(obj->IsAlive());
}

// Asks for its own object's destruction while that object is still being activated.
class SelfDestroyer : public Component {
 protected:
  void OnCreate() override { SceneObject::Destroy(Owner()); }
};

TEST_F(LifecycleTest, DestroyFromOnCreateOutsideAFrameWaitsForTheCallerToFinish) {
  auto* obj = SceneObject::Create("doomed");
  auto* child = SceneObject::Create("child", obj);
  child->AddComponent<Recorder>(&log, "child");
  Ptr<SceneObject> ref(obj);
  obj->SetActive(false);
  obj->AddComponent<SelfDestroyer>();
  // Drops the child's Create, Enable and Disable from the setup, which is why no Create appears
  // below.
  Take();
  obj->SetActive(true);  // OnCreate destroys it while the activation still walks the children
  // The activation finishes its walk, so the child is still enabled, and the destruction then runs
  // before SetActive returns. No frame is needed.
  EXPECT_FALSE(ref);
  EXPECT_EQ(Take(), (Log{"child.Enable", "child.Disable", "child.Destroy"}));
}

// Moving an object under an inactive parent disables its components at once, and moving it back to
// the top level enables them again. The log shows no second Create.
TEST_F(LifecycleTest, ReparentingUnderAnInactiveParentDisables) {
  auto* off = SceneObject::Create("off");
  off->SetActive(false);
  auto* obj = SceneObject::Create("a");
  obj->AddComponent<Recorder>(&log, "a");
  Take();
  obj->SetParent(off);
  EXPECT_EQ(Take(), (Log{"a.Disable"}));
  EXPECT_EQ(Engine::Find("off/a"), obj);
  obj->SetParent(nullptr);
  EXPECT_EQ(Take(), (Log{"a.Enable"}));
}

TEST_F(LifecycleTest, PauseReachesOnlyActiveComponents) {
  SceneObject::Create("a")->AddComponent<Recorder>(&log, "a");
  auto* b = SceneObject::Create("b");
  b->AddComponent<Recorder>(&log, "b");
  // With its object inactive, b hears neither the pause nor the resume.
  b->SetActive(false);
  Take();
  Engine::SetPaused(true);
  Engine::SetPaused(false);
  EXPECT_EQ(Take(), (Log{"a.Pause", "a.Resume"}));
}

TEST_F(LifecycleTest, FindAndPathsFollowTheTree) {
  auto* canvas = SceneObject::Create("Canvas");
  auto* bar = SceneObject::Create("TopBar", canvas);
  auto* balance = SceneObject::Create("Balance", bar);
  EXPECT_EQ(balance->Path(), "Canvas/TopBar/Balance");
  EXPECT_EQ(Engine::Find("Canvas/TopBar/Balance"), balance);
  // A search from an object takes a path relative to it, without its own name, whereas
  // Engine::Find starts at the top of the tree.
  EXPECT_EQ(canvas->Find("TopBar/Balance"), balance);
  EXPECT_EQ(Engine::Find("Canvas/Nope"), nullptr);
}

TEST_F(LifecycleTest, WorldTransformComposesThroughParents) {
  auto* parent = SceneObject::Create("p");
  parent->SetPosition({100, 50});
  parent->SetScale(2);
  auto* child = SceneObject::Create("c", parent);
  child->SetPosition({10, 5});
  // The parent's scale applies to the local offset before its position is added: 100 + 2 * 10 =
  // 120 and 50 + 2 * 5 = 60.
  EXPECT_EQ(child->WorldPosition(), (Vec2{120, 60}));
  child->SetWorldPosition({100, 50});
  // Setting the world position works backwards to the local one; the parent's own position gives
  // an offset of zero.
  EXPECT_EQ(child->Position(), (Vec2{0, 0}));
}

}  // namespace
}  // namespace engine
