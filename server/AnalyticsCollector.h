#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "server/Store.h"

namespace server {

// Takes the analytics SDKs' batches: checks the key of the batch's destination, checks every
// event, then stores them all (events already stored, by uuid, are left out). A batch with one
// bad event is refused whole. Refusals throw ApiError:
//   AnalyticsKeyRefused  the key is not the deployment's key of that destination
//   RequestTooLarge      more than kMaxEvents events, or one event above kMaxEventBytes
//   InvalidArguments     anything else not in the form below, naming where
//
// Batch: {"api_key": text, "destination": "analytics" | "attribution", "events": [event...]}
// Event: {"uuid": 1..64 bytes, "event_type": 1..128 bytes, "time": integer (ms since 1970),
//         "device_id": 1..128 bytes, and for analytics optionally "session_id" (integer),
//         "event_properties" and "user_properties" (objects), other keys kept as they come}
// Result: {"stored": events newly stored, "repeated": events that were stored before}
class AnalyticsCollector {
 public:
  static constexpr std::size_t kMaxEvents = 1000;
  static constexpr std::size_t kMaxEventBytes = 16 * 1024;

  // Empty keys refuse every batch of their destination.
  AnalyticsCollector(std::string analyticsKey, std::string attributionKey);

  nlohmann::json Collect(Store& store, const nlohmann::json& batch, std::int64_t receivedAt) const;

 private:
  std::string analyticsKey_;
  std::string attributionKey_;
};

}  // namespace server
