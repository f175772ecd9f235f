/*
 * Checks how handlers are added to, removed from and called by an event. A subscription can end in
 * three ways here: by object and method, through the handle returned for a lambda, or with the
 * component that owns the handler. The hardest case changes the handler list while the event is
 * being raised.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Event.h"
#include "engine/core/SceneObject.h"

namespace engine {
namespace {

struct Listener {
  std::vector<int> got;
  void OnValue(int v) { got.push_back(v); }
  // Stores the negated value, so the results show which of the two handlers ran.
  void OnOther(int v) { got.push_back(-v); }
};

class ListenerComponent : public Component {
 public:
  int calls = 0;
  void OnValue(int) { ++calls; }
};

TEST(EventTest, RaisingWithoutSubscribersIsHarmless) {
  Event<int> e;
  e.Raise(1);
  EXPECT_EQ(e.Count(), 0);
}

TEST(EventTest, MemberHandlersAreRemovedByObjectAndMethod) {
  Event<int> e;
  Listener a, b;
  e.Add(&a, &Listener::OnValue);
  e.Add(&a, &Listener::OnOther);
  e.Add(&b, &Listener::OnValue);
  e.Remove(&a, &Listener::OnValue);
  e.Raise(3);
  EXPECT_EQ(a.got, (std::vector<int>{-3}));
  EXPECT_EQ(b.got, (std::vector<int>{3}));
  e.Remove(&a, &Listener::OnValue);  // absent: nothing happens
  EXPECT_EQ(e.Count(), 2);
}

TEST(EventTest, LambdaSubscriptionEndsWithItsHandle) {
  Event<> e;
  int calls = 0;
  {
    // sub ends at the closing brace and takes the lambda with it, so only the first raise is
    // counted.
    auto sub = e.Add([&] { ++calls; });
    e.Raise();
  }
  e.Raise();
  EXPECT_EQ(calls, 1);
}

// In the first raise, "first" removes itself and late's OnValue, which therefore never runs
// although it was subscribed when the raise began. "second" still gets its turn and adds OnOther.
// The second raise gives OnOther the value 2, stored as -2; the OnOther added again during that
// raise would wait for a third, so there is one entry.
TEST(EventTest, HandlersMayRemoveThemselvesAndOthersWhileRaised) {
  Event<int> e;
  Listener late;
  std::vector<std::string> order;
  Event<int>::Subscription first, second;
  first = e.Add([&](int) {
    order.push_back("first");
    first.Reset();
    e.Remove(&late, &Listener::OnValue);
  });
  second = e.Add([&](int) {
    order.push_back("second");
    e.Add(&late, &Listener::OnOther);  // joins from the next raise
  });
  e.Add(&late, &Listener::OnValue);
  e.Raise(1);
  EXPECT_EQ(order, (std::vector<std::string>{"first", "second"}));
  EXPECT_TRUE(late.got.empty()) << "removed before its turn";
  e.Raise(2);
  EXPECT_EQ(order.back(), "second");
  EXPECT_EQ(late.got, (std::vector<int>{-2}));
}

TEST(EventTest, HandlersOfADestroyedComponentStop) {
  // There is no fixture here, so the test clears the global engine state itself, before and after.
  Engine::Reset();
  Event<int> e;
  auto* c = SceneObject::Create("l")->AddComponent<ListenerComponent>();
  e.Add(c, &ListenerComponent::OnValue);
  e.Raise(1);
  EXPECT_EQ(c->calls, 1);
  SceneObject::Destroy(c->Owner());
  e.Raise(2);  // must not touch the freed component
  EXPECT_EQ(e.Count(), 0);
  Engine::Reset();
}

TEST(EventTest, SubscriptionOutlivingItsEventIsHarmless) {
  // Declared outside the block so that it outlives the event. Reset() must then cope with an event
  // that is already gone.
  Event<>::Subscription sub;
  {
    Event<> e;
    sub = e.Add([] {});
  }
  sub.Reset();
  EXPECT_FALSE(sub.Active());
}

}  // namespace
}  // namespace engine
