#pragma once
#include <memory>
#include <string>

#include "game/services/sdk/BatchSender.h"
#include "game/services/sdk/EventQueue.h"

namespace Game::Sdk {

// Our attribution SDK: event names only, each with this device's attribution id, a random id
// of its own kept in the data folder ("analytics/attribution-id"), never the device's id.
// Events wait in a durable queue ("analytics/attribution.db") and go to the collector in
// batches, as ProductAnalytics does. Events sent before InitSDK are dropped; events sent
// between InitSDK and StartSDK wait in the queue.
class Attribution {
 public:
  static std::shared_ptr<Attribution> GetInstance();
  static void ShutdownInstance();

  void SetIsDebug(bool on) { debug_ = on; }
  // Opens the queue; later calls change nothing.
  void InitSDK(const std::string& devKey, const std::string& appId);
  // Starts sending.
  void StartSDK();
  // Queues the event `eventName` (no values).
  void SendEvent(const std::string& eventName);
  // This device's attribution id, made on first use.
  std::string GetAttributionId();

  int64_t Pending() const { return queue_ ? queue_->Count() : 0; }
  int64_t Stored() const { return sender_ ? sender_->Stored() : 0; }

 private:
  Attribution() = default;

  bool debug_ = false;
  std::string devKey_;
  std::string appId_;
  std::string attributionId_;
  std::unique_ptr<EventQueue> queue_;
  std::unique_ptr<BatchSender> sender_;
};

}  // namespace Game::Sdk
