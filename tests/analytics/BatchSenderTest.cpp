// BatchSender: a batch leaves the queue only once the collector stored it; failures and
// refusals keep it queued and it is sent again, in order, after a back-off.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <mutex>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/services/sdk/BatchSender.h"
#include "game/services/sdk/EventQueue.h"

namespace {

using Game::Sdk::BatchSender;
using Game::Sdk::CollectorAnswer;
using Game::Sdk::EventQueue;

// Answers the first `failures` batches with `failure`, then stores; records what it stored.
struct FlakyCollector {
  // Guards the fields below while the sender is at work: the test thread only polls the queue, so
  // Send runs on another thread.
  std::mutex mutex;
  int failures = 0;
  CollectorAnswer::Kind failure = CollectorAnswer::Kind::Retry;
  // Counts every Send, failed ones included, so the test can tell retries from batches.
  int calls = 0;
  std::vector<int> stored;
};

// The sender owns its link and destroys it, so what the test wants to look at afterwards lives in
// a collector held by reference.
class FlakyLink : public Game::Sdk::CollectorLink {
 public:
  explicit FlakyLink(FlakyCollector& c) : c_(c) {}
  CollectorAnswer Send(const std::string& batch) override {
    std::lock_guard lock(c_.mutex);
    // The count before the increment is compared: with failures = 3, calls 0, 1 and 2 fail and the
    // fourth is the first one stored. A failed batch is not recorded.
    if (c_.calls++ < c_.failures) return {c_.failure, "not now"};
    const auto envelope = nlohmann::json::parse(batch);
    for (const auto& e : envelope["events"]) c_.stored.push_back(e["n"]);
    return {CollectorAnswer::Kind::Stored, ""};
  }
  std::string Describe() const override { return "flaky collector"; }

 private:
  FlakyCollector& c_;
};

TEST(BatchSenderTest, FailedAndRefusedBatchesStayQueuedAndArriveOnceInOrder) {
  for (auto kind : {CollectorAnswer::Kind::Retry, CollectorAnswer::Kind::Refused}) {
    const auto file = std::filesystem::temp_directory_path() /
                      ("lumora-sender-" + std::to_string(::getpid()) + ".db");
    // Both rounds use the same path, so events left from an earlier round or run would spoil the
    // counts.
    std::filesystem::remove(file);
    FlakyCollector collector;
    collector.failures = 3;
    collector.failure = kind;
    {
      EventQueue queue(file);
      for (int n = 0; n < 25; ++n) ASSERT_TRUE(queue.Append(nlohmann::json{{"n", n}}.dump()));
      BatchSender::Options options;
      options.maxEvents = 10;
      // Back-offs of 1 to 4 ms keep three failures in a row from slowing the test.
      options.firstRetrySeconds = 0.001;
      options.maxRetrySeconds = 0.004;
      BatchSender sender(queue, std::make_unique<FlakyLink>(collector), options);
      // A sender that gets stuck ends in a failed expectation after 30 seconds, not in a test that
      // hangs.
      const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
      while (queue.Count() > 0 && std::chrono::steady_clock::now() < giveUp)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      EXPECT_EQ(queue.Count(), 0);
      EXPECT_EQ(sender.Failures(), 3);
      EXPECT_EQ(sender.Stored(), 25);
    }
    std::vector<int> expected;
    for (int n = 0; n < 25; ++n) expected.push_back(n);
    EXPECT_EQ(collector.stored, expected);
    // Three failed calls, then batches of 10, 10 and 5.
    EXPECT_EQ(collector.calls, 3 + 3) << "25 events in batches of at most 10";
    std::filesystem::remove(file);
  }
}

// The quote in the key shows that it is escaped as JSON. The numbers beside the events are absent
// from the envelope, which carries the event objects alone.
TEST(BatchSenderTest, TheEnvelopeJoinsTheQueuedEventsUnderTheKeyAndDestination) {
  const std::string envelope =
      BatchSender::Envelope("k\"ey", "analytics", {{1, R"({"a":1})"}, {2, R"({"b":2})"}});
  const auto parsed = nlohmann::json::parse(envelope);
  EXPECT_EQ(parsed["api_key"], "k\"ey");
  EXPECT_EQ(parsed["destination"], "analytics");
  EXPECT_EQ(parsed["events"], nlohmann::json::parse(R"([{"a":1},{"b":2}])"));
}

}  // namespace
