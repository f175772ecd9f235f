/*
 * Stands in for the SDKs' collector by keeping each batch in memory for a test to inspect. Links
 * made by the factory that Install sets all share the record it returns. Send files a batch's
 * events and key there, wakes waiters and reports the batch as stored.
 */
#pragma once
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/services/sdk/CollectorLink.h"

namespace lumora::test {

// Collects what the SDKs send, by destination, and answers each batch as stored.
struct CollectorRecord {
  // Send holds this while it appends, so a reader must hold it too while links may still send.
  std::mutex mutex;
  std::condition_variable changed;
  std::vector<nlohmann::json> analytics;
  std::vector<nlohmann::json> attribution;
  // One key per batch, not per event: a batch of three events adds three entries to analytics and
  // one here.
  std::vector<std::string> analyticsKeys;
  std::vector<std::string> attributionKeys;

  // Installs links that record here.
  static std::shared_ptr<CollectorRecord> Install() {
    auto record = std::make_shared<CollectorRecord>();
    Game::Sdk::CollectorLink::SetFactory([record](const std::string&) {
      return std::unique_ptr<Game::Sdk::CollectorLink>(new Link(record));
    });
    return record;
  }

  class Link : public Game::Sdk::CollectorLink {
   public:
    explicit Link(std::shared_ptr<CollectorRecord> record) : record_(std::move(record)) {}
    Game::Sdk::CollectorAnswer Send(const std::string& batch) override {
      auto envelope = nlohmann::json::parse(batch);
      std::lock_guard lock(record_->mutex);
      // Any other destination is filed as attribution.
      const bool analytics = envelope["destination"] == "analytics";
      auto& into = analytics ? record_->analytics : record_->attribution;
      for (auto& event : envelope["events"]) into.push_back(event);
      (analytics ? record_->analyticsKeys : record_->attributionKeys)
          .push_back(envelope["api_key"]);
      record_->changed.notify_all();
      return {Game::Sdk::CollectorAnswer::Kind::Stored, ""};
    }
    std::string Describe() const override { return "recording collector"; }

   private:
    std::shared_ptr<CollectorRecord> record_;
  };
};

}  // namespace lumora::test
