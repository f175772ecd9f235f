/*
 * Checks the toast queue by driving a headless app in fixed steps and reading back what is on
 * screen. Each test queues toasts through the static `Toast` calls, advances `app_`, then compares
 * the texts, ids or change times it sees. The queue and the clock are engine-wide state, so a
 * reset surrounds each test and time starts from zero.
 */
#include "engine/platform/Toast.h"

#include <gtest/gtest.h>

#include "engine/backends/headless/HeadlessBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

// Quarter-second frames keep the clock exact.
class ToastTest : public ::testing::Test {
 protected:
  void SetUp() override { Engine::Reset(); }
  void TearDown() override { Engine::Reset(); }

  std::string Showing() {
    auto current = Toast::Current();
    return current ? current->text : "";
  }

  // Steps `frames` frames and returns each change of the toast on screen with its time.
  std::vector<std::pair<double, std::string>> Timeline(int frames) {
    // The list opens with the state before the first step, so a toast shown straight away is
    // recorded at time 0 and `back()` is valid on the first pass.
    std::vector<std::pair<double, std::string>> changes{{Time::RealTime(), Showing()}};
    for (int i = 0; i < frames; ++i) {
      app_.Step();
      if (Showing() != changes.back().second) changes.emplace_back(Time::RealTime(), Showing());
    }
    return changes;
  }

  std::vector<std::string> PendingTexts() {
    std::vector<std::string> out;
    for (auto& m : Toast::Pending()) out.push_back(m.text);
    return out;
  }

  HeadlessBackend app_{0.25};
};

TEST_F(ToastTest, ShowsOneAtATimeInOrderEachForItsDuration) {
  Toast::Show("Reward Claimed", 2);
  Toast::Show("Login Failed!!!", 3);
  Toast::Show("Check Internet Connection!!", 0.5f);

  using Changes = std::vector<std::pair<double, std::string>>;
  EXPECT_EQ(Timeline(40), (Changes{{0.0, "Reward Claimed"},
                                   {2.0, "Login Failed!!!"},
                                   {5.0, "Check Internet Connection!!"},
                                   {5.5, ""}}));
}

TEST_F(ToastTest, PendingHoldsTheWaitingToastsBehindTheCurrentOne) {
  EXPECT_TRUE(Toast::Pending().empty());
  Toast::Show("A", 1);
  Toast::Show("A", 1);
  Toast::Show("B", 1);
  EXPECT_EQ(Showing(), "A");
  EXPECT_EQ(PendingTexts(), (std::vector<std::string>{"A", "B"}));
  const uint64_t first = Toast::Current()->id;
  EXPECT_NE(Toast::Pending()[0].id, first);  // same text, another toast

  // Four frames use up the first "A". The text stays the same, so only the changed id proves that
  // the second one took over.
  app_.RunFor(1);
  EXPECT_EQ(Showing(), "A");
  EXPECT_NE(Toast::Current()->id, first);
  EXPECT_EQ(PendingTexts(), std::vector<std::string>{"B"});
}

TEST_F(ToastTest, EachToastGetsItsWholeDurationAfterAGapOrALongFrame) {
  Toast::Show("A", 1);
  app_.RunFor(3);
  EXPECT_EQ(Showing(), "");

  Toast::Show("B", 1);  // the queue was empty for two seconds; B still gets its second
  Toast::Show("C", 1);
  app_.RunFor(0.75);
  EXPECT_EQ(Showing(), "B");

  // B has 0.25 s left and C lasts 1 s, so charging the whole 10 s to the queue would end both.
  app_.Step(10);  // a stall: B ends, C starts now rather than being skipped
  EXPECT_EQ(Showing(), "C");
  app_.RunFor(0.75);
  EXPECT_EQ(Showing(), "C");
  app_.RunFor(0.25);
  EXPECT_EQ(Showing(), "");
}

TEST_F(ToastTest, RunsOnRealTimeSoAPausedGameStillEndsThem) {
  Time::SetTimeScale(0);
  Toast::Show("A", 1);
  app_.RunFor(1);
  EXPECT_EQ(Showing(), "");
}

TEST_F(ToastTest, EngineResetDropsEveryToast) {
  Toast::Show("A", 1);
  Toast::Show("B", 1);
  Engine::Reset();
  EXPECT_FALSE(Toast::Current());
  EXPECT_TRUE(Toast::Pending().empty());
}

}  // namespace
}  // namespace engine
