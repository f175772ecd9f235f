/*
 * Exercises a static table that maps event names to typed handlers, covering call order, return
 * values, removal, misuse errors and changes made during a broadcast. Most handlers append a line
 * to one shared log, so a single vector comparison shows both which of them ran and in what order.
 * The table outlives a test, so the fixture empties it before and after each one. The payload
 * types given at add, remove and broadcast have to agree with what is stored under the name, and a
 * disagreement raises an exception instead of calling anything.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/brisk/messenger/Messenger.h"

namespace BriskTools::Messenger {
namespace {

std::vector<std::string> g_calls;

void OnScore(int v) {
  g_calls.push_back("score " + std::to_string(v));
}
// Has the same signature as OnScore, so an attempt to remove it passes the type check and can only
// be told apart by which function it is.
void OnScoreAgain(int v) {
  g_calls.push_back("again " + std::to_string(v));
}
void OnName(std::string v) {
  g_calls.push_back("name " + v);
}
// Takes the same int payload as OnScore but returns a value, which makes it a Func<int, bool> and
// not an Action<int> in the table's type check.
bool IsPositive(int v) {
  return v > 0;
}

// The tag tells two instances apart in the log when both register the same member function.
struct Hud {
  std::string tag;
  void OnScore(int v) { g_calls.push_back(tag + " " + std::to_string(v)); }
};

class MessengerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    MessengerInternal::eventTable.clear();
    g_calls.clear();
  }
  void TearDown() override { MessengerInternal::eventTable.clear(); }
};

TEST_F(MessengerTest, BroadcastCallsEveryHandlerInTheOrderAdded) {
  Hud hud{"hud"};
  Messenger<int>::AddListener("score", &OnScore);
  Messenger<int>::AddListener("score", &hud, &Hud::OnScore);
  Messenger<int>::AddListener("score", Callback<void(int)>([](int v) {
                                g_calls.push_back("lambda " + std::to_string(v));
                              }));
  Messenger<int>::Broadcast("score", 7);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"score 7", "hud 7", "lambda 7"}));
}

TEST_F(MessengerTest, PayloadsOfTwoAndThreeValuesArrive) {
  // The handlers below capture this string by reference and stay in the table when the test body
  // ends. TearDown then drops them without calling them, so the dangling reference is not used.
  std::string seen;
  Messenger<int, std::string>::AddListener(
      "pair", Callback<void(int, std::string)>(
                  [&](int a, std::string b) { seen += std::to_string(a) + b; }));
  Messenger<int, int, float>::AddListener(
      "triple", Callback<void(int, int, float)>([&](int a, int b, float c) {
        // Doubling turns the half into a whole number: 1.5 * 2 gives 3, while a payload cut to an
        // int on the way would give 2. With 1 + 2 = 3 the text is "|3,3".
        seen += "|" + std::to_string(a + b) + "," + std::to_string(static_cast<int>(c * 2));
      }));
  Messenger<int, std::string>::Broadcast("pair", 4, "x");
  Messenger<int, int, float>::Broadcast("triple", 1, 2, 1.5f);
  EXPECT_EQ(seen, "4x|3,3");
}

TEST_F(MessengerTest, FunctionHandlersPassEachResultToTheReturnCallInOrder) {
  Messenger<int>::AddListener("check", &IsPositive);
  Messenger<int>::AddListener("check", Callback<bool(int)>([](int v) { return v > 10; }));
  std::vector<bool> results;
  // The template argument bool selects handlers that return a value. The payload 5 is above 0 but
  // not above 10, so the return call receives true and then false.
  Messenger<int>::Broadcast<bool>("check", 5, [&](bool r) { results.push_back(r); });
  EXPECT_EQ(results, (std::vector<bool>{true, false}));
}

TEST_F(MessengerTest, RemovingTheLastHandlerForgetsTheEvent) {
  Messenger<int>::AddListener("score", &OnScore);
  Messenger<int>::RemoveListener("score", &OnScore);
  EXPECT_FALSE(MessengerInternal::eventTable.contains("score"));

  // FAIL is reached only if Broadcast returns normally. It records the failure and leaves the
  // test, so the catch block handles just the expected exception.
  try {
    Messenger<int>::Broadcast("score", 1);
    FAIL() << "expected a BroadcastException";
  } catch (const MessengerInternal::BroadcastException& e) {
    EXPECT_STREQ(e.what(), "Broadcasting message score but no listener found.");
  }
  // This mode turns the missing-listener error into a silent no-op, so the same broadcast that
  // threw above now returns and logs nothing.
  Messenger<int>::Broadcast("score", 1, MessengerMode::DONT_REQUIRE_LISTENER);
  EXPECT_TRUE(g_calls.empty());
}

TEST_F(MessengerTest, RemoveTakesOutOnlyTheMatchingHandler) {
  Hud a{"a"}, b{"b"};
  // Kept in a variable so that the very same Callback can be given to both AddListener and
  // RemoveListener.
  auto lambda =
      Callback<void(int)>([](int v) { g_calls.push_back("lambda " + std::to_string(v)); });
  Messenger<int>::AddListener("score", &a, &Hud::OnScore);
  Messenger<int>::AddListener("score", &b, &Hud::OnScore);
  Messenger<int>::AddListener("score", lambda);
  Messenger<int>::AddListener("score", &OnScore);
  // Adding a handler twice stores two entries. The single removal below takes out one of them,
  // which is why "score 2" still appears once in the result.
  Messenger<int>::AddListener("score", &OnScore);

  // The match covers the instance as well as the method, so the entry for b stays although it uses
  // the same member function.
  Messenger<int>::RemoveListener("score", &a, &Hud::OnScore);
  Messenger<int>::RemoveListener("score", lambda);
  Messenger<int>::RemoveListener("score", &OnScore);
  Messenger<int>::RemoveListener("score", &OnScoreAgain);  // never added: nothing happens
  Messenger<int>::Broadcast("score", 2);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"b 2", "score 2"}));
}

// Each misuse fails with its message and leaves the "score" listener as it was.
struct MisuseCase {
  const char* name;
  std::function<void()> call;
  // True when the call has to throw a BroadcastException, false when it has to throw a
  // ListenerException.
  bool broadcastError;
  const char* message;
};

TEST_F(MessengerTest, MisuseFailsWithItsMessageAndChangesNothing) {
  const std::vector<MisuseCase> cases = {
      {"add of another payload type", [] { Messenger<std::string>::AddListener("score", &OnName); },
       false,
       "Attempting to add listener with inconsistent signature for event type score. Current "
       "listeners have type Action<int> and listener being added has type Action<string>"},
      {"add of a function handler", [] { Messenger<int>::AddListener("score", &IsPositive); },
       false,
       "Attempting to add listener with inconsistent signature for event type score. Current "
       "listeners have type Action<int> and listener being added has type Func<int, bool>"},
      {"remove of an unknown event", [] { Messenger<int>::RemoveListener("bonus", &OnScore); },
       false,
       "Attempting to remove listener for type bonus but Messenger doesn't know about this event "
       "type."},
      {"remove of another type", [] { Messenger<std::string>::RemoveListener("score", &OnName); },
       false,
       "Attempting to remove listener with inconsistent signature for event type score. Current "
       "listeners have type Action<int> and listener being removed has type Action<string>"},
      {"broadcast of an unknown event", [] { Messenger<int>::Broadcast("bonus", 1); }, true,
       "Broadcasting message bonus but no listener found."},
      {"broadcast of another type", [] { Messenger<std::string>::Broadcast("score", "x"); }, true,
       "Broadcasting message score but listeners have a different signature than the "
       "broadcaster."},
      {"broadcast of another type without requiring listeners",
       [] {
         // The mode excuses an event without listeners, not listeners of another type, so this
         // case expects the same error as the one before it.
         Messenger<std::string>::Broadcast("score", "x", MessengerMode::DONT_REQUIRE_LISTENER);
       },
       true,
       "Broadcasting message score but listeners have a different signature than the "
       "broadcaster."},
      {"function broadcast to actions",
       [] { Messenger<int>::Broadcast<bool>("score", 1, [](bool) {}); }, true,
       "Broadcasting message score but listeners have a different signature than the "
       "broadcaster."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // SetUp runs once for the whole test, not once per case, so each case restores the single
    // "score" listener itself.
    MessengerInternal::eventTable.clear();
    g_calls.clear();
    Messenger<int>::AddListener("score", &OnScore);

    // Stays empty if the call throws nothing. Every expected message has text, so a misuse that
    // passes silently fails the comparison below.
    std::string message;
    bool broadcastError = false;
    try {
      c.call();
    } catch (const MessengerInternal::BroadcastException& e) {
      message = e.what();
      broadcastError = true;
    } catch (const MessengerInternal::ListenerException& e) {
      message = e.what();
    }
    EXPECT_EQ(message, c.message);
    EXPECT_EQ(broadcastError, c.broadcastError);
    // The cases that use "bonus" must not leave an entry for it behind, and the failed calls on
    // "score" must not drop that one.
    EXPECT_EQ(MessengerInternal::eventTable.size(), 1u);
    EXPECT_TRUE(g_calls.empty());
    // A correct table size does not prove that the stored handler is intact, so a valid broadcast
    // has to reach it exactly once.
    Messenger<int>::Broadcast("score", 3);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"score 3"}));
  }
}

TEST_F(MessengerTest, EmptyHandlerOnlyEntersTheEventName) {
  Messenger<int>::AddListener("score", Callback<void(int)>());
  EXPECT_TRUE(MessengerInternal::eventTable.contains("score"));
  // The name is in the table but no handler is, so a broadcast that requires a listener fails just
  // as for an unknown name.
  EXPECT_THROW(Messenger<int>::Broadcast("score", 1), MessengerInternal::BroadcastException);
  try {
    Messenger<int>::RemoveListener("score", &OnScore);
    FAIL() << "expected a ListenerException";
  } catch (const MessengerInternal::ListenerException& e) {
    EXPECT_STREQ(e.what(),
                 "Attempting to remove listener with for event type score but current listener "
                 "is null.");
  }
  // With nothing stored, a handler of any type may be added.
  Messenger<std::string>::AddListener("score", &OnName);
  Messenger<std::string>::Broadcast("score", "ok");
  EXPECT_EQ(g_calls, (std::vector<std::string>{"name ok"}));
}

TEST_F(MessengerTest, HandlerMayRemoveItselfWhileBeingCalled) {
  // Declared before it is assigned so that the lambda can capture it by reference. The lambda
  // reads it only when called, and by then it holds the registered handler.
  Callback<void(int)> once;
  once = Callback<void(int)>([&](int v) {
    g_calls.push_back("once " + std::to_string(v));
    Messenger<int>::RemoveListener("score", once);
  });
  Messenger<int>::AddListener("score", once);
  Messenger<int>::AddListener("score", &OnScore);
  // The handler removes itself halfway through this broadcast, yet OnScore, which comes after it,
  // still receives 1. Only OnScore is left for the second broadcast.
  Messenger<int>::Broadcast("score", 1);
  Messenger<int>::Broadcast("score", 2);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"once 1", "score 1", "score 2"}));
}

}  // namespace
}  // namespace BriskTools::Messenger
