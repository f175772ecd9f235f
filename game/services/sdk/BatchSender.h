#pragma once
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "game/services/sdk/CollectorLink.h"
#include "game/services/sdk/EventQueue.h"

namespace Game::Sdk {

// Sends a queue's events to the collector in batches from its own thread, oldest first. A
// batch leaves the queue only once the collector has stored it; until then it is sent again,
// after waits that double from `firstRetrySeconds` up to `maxRetrySeconds`. Events carry their
// own unique ids, so a batch stored but not acknowledged (a kill, a lost answer) is dropped by
// the collector when it comes again.
class BatchSender {
 public:
  struct Options {
    std::string apiKey;
    std::string destination;  // "analytics" or "attribution"
    int maxEvents = 100;
    std::size_t maxBytes = 256 * 1024;
    double firstRetrySeconds = 1;
    double maxRetrySeconds = 60;
    bool logging = false;
  };

  // Starts the thread. `queue` must outlive the sender.
  BatchSender(EventQueue& queue, std::unique_ptr<CollectorLink> link, Options options);
  // Stops the thread; a batch on its way is waited for, nothing else.
  ~BatchSender();
  BatchSender(const BatchSender&) = delete;
  BatchSender& operator=(const BatchSender&) = delete;

  // New events are queued: send them now unless waiting out a failure.
  void Wake();
  // Events the collector has stored through this sender.
  int64_t Stored() const { return stored_; }
  // Batches that failed (retried later).
  int64_t Failures() const { return failures_; }

  // The envelope the collector takes for `events` (JSON texts), joined without re-parsing.
  static std::string Envelope(const std::string& apiKey, const std::string& destination,
                              const std::vector<EventQueue::Entry>& events);

 private:
  void Work();
  bool SendOnce();

  EventQueue& queue_;
  std::unique_ptr<CollectorLink> link_;
  Options options_;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool stopping_ = false;
  bool woken_ = false;
  std::atomic<int64_t> stored_{0};
  std::atomic<int64_t> failures_{0};
  std::string lastProblem_;
  std::thread worker_;
};

}  // namespace Game::Sdk
