/*
 * Tests a pool that makes objects through a factory, hands out their Coin components and takes
 * them back for reuse. The factory numbers coins from 1 as it makes them, so serials reveal
 * whether a request was met by a new coin or a waiting one. Active and waiting coins can each have
 * a parent object, and moving between the two states moves the coin's object as well.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "game/brisk/object_pool/ObjectPools.h"

namespace BriskTools::ObjectPool {
namespace {

using engine::Engine;
using engine::SceneObject;

class Coin : public engine::Component {
 public:
  int serial = 0;
};

class ObjectPoolsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::Reset();
    live = SceneObject::Create("Live");
    spare = SceneObject::Create("Spare");
  }
  void TearDown() override { Engine::Reset(); }

  // The factory captures the fixture, so the pool must not outlive the test. The counter rises
  // before use: the first coin has serial 1 and position {10, 5}.
  ObjectPools<Coin> MakePool(SceneObject* objectParent, SceneObject* releasedParent) {
    return ObjectPools<Coin>(
        [this] {
          auto* object = SceneObject::Create("Coin" + std::to_string(++made));
          object->SetPosition({10.f * made, 5});
          object->AddComponent<Coin>()->serial = made;
          return object;
        },
        objectParent, releasedParent);
  }
  static std::vector<int> Serials(std::vector<Coin*> coins) {
    std::vector<int> out;
    // A null coin becomes -1, so it shows up as a mismatch instead of crashing the test.
    for (Coin* c : coins) out.push_back(c ? c->serial : -1);
    return out;
  }

  int made = 0;
  SceneObject* live = nullptr;
  SceneObject* spare = nullptr;
};

TEST_F(ObjectPoolsTest, NewObjectsComeFromThePrefabAndMoveUnderTheObjectParent) {
  auto pool = MakePool(live, spare);
  Coin* a = pool.GetObject();
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->Owner()->Parent(), live);
  EXPECT_EQ(a->Owner()->Position(), (engine::Vec2{10, 5})) << "local placement kept";
  EXPECT_EQ(pool.ActiveObjectCount(), 1);
  EXPECT_EQ(pool.InactiveObjectCount(), 0);
}

TEST_F(ObjectPoolsTest, ReleasedObjectsComeBackFirstReleasedFirst) {
  auto pool = MakePool(live, spare);
  Coin* a = pool.GetObject();
  Coin* b = pool.GetObject();
  pool.GetObject();
  pool.ReleaseObject(b);
  pool.ReleaseObject(a);
  EXPECT_EQ(b->Owner()->Parent(), spare);
  EXPECT_EQ(pool.ActiveObjectCount(), 1);

  // Elements of a braced list are evaluated from left to right, so the three requests happen in
  // the order written. Coin 2 was released before coin 1, and coin 3 is still out, so the third
  // request makes coin 4.
  EXPECT_EQ(Serials({pool.GetObject(), pool.GetObject(), pool.GetObject()}),
            (std::vector<int>{2, 1, 4}));
  EXPECT_EQ(b->Owner()->Parent(), live);
  EXPECT_EQ(made, 4);
}

TEST_F(ObjectPoolsTest, ReleasingTwiceLeavesOneWaitingEntry) {
  auto pool = MakePool(nullptr, nullptr);
  Coin* a = pool.GetObject();
  pool.ReleaseObject(a);
  pool.ReleaseObject(a);
  EXPECT_EQ(pool.InactiveObjectCount(), 1);
  EXPECT_EQ(pool.GetObject(), a);
  // The waiting list is empty after the previous request, so the pool has to make coin 2. A
  // doubled entry would have returned coin 1 again.
  EXPECT_EQ(pool.GetObject()->serial, 2) << "a was handed out once only";
}

TEST_F(ObjectPoolsTest, ReleaseAllKeepsTheHandOutOrderAndAbsentParentsLeaveObjectsWhereTheyAre) {
  auto pool = MakePool(nullptr, nullptr);
  Coin* a = pool.GetObject();
  pool.GetObject();
  pool.GetObject();
  pool.ReleaseAllObjects();
  EXPECT_EQ(pool.ActiveObjectCount(), 0);
  EXPECT_EQ(pool.InactiveObjectCount(), 3);
  EXPECT_EQ(a->Owner()->Parent(), nullptr);
  EXPECT_EQ(Serials({pool.GetObject(), pool.GetObject(), pool.GetObject()}),
            (std::vector<int>{1, 2, 3}));
}

TEST_F(ObjectPoolsTest, FindReturnsTheFirstMatchInListOrder) {
  auto pool = MakePool(live, spare);
  for (int i = 0; i < 4; ++i) pool.GetObject();
  // Releasing 3 and then 1 leaves 2 and 4 active and 3 and 1 waiting. No active serial is odd, and
  // the first odd waiting one is 3, because the order of release decides and not the serial.
  pool.ReleaseObject(pool.FindActiveObject([](Coin* c) { return c->serial == 3; }));
  pool.ReleaseObject(pool.FindActiveObject([](Coin* c) { return c->serial == 1; }));
  auto odd = [](Coin* c) { return c->serial % 2 == 1; };
  EXPECT_EQ(pool.FindActiveObject(odd), nullptr);
  EXPECT_EQ(pool.FindActiveObject([](Coin* c) { return c->serial > 1; })->serial, 2);
  EXPECT_EQ(pool.FindInactiveObject(odd)->serial, 3);
}

}  // namespace
}  // namespace BriskTools::ObjectPool
