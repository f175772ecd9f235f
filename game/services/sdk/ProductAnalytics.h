#pragma once
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

#include <nlohmann/json.hpp>

#include "game/services/sdk/BatchSender.h"
#include "game/services/sdk/EventQueue.h"

namespace Game::Sdk {

// Our product-analytics SDK. Events, stamped with a unique id, the device, the session and the
// user properties of the moment, go into a durable queue in the data folder
// ("analytics/events.db") and reach the game backend's collector in batches from a background
// thread (BatchSender). With session tracking on it marks periods of use: "session_start" when
// initialised and when the app comes back after more than kSessionGapSeconds away,
// "session_end" when such a period ends and at shutdown. Main thread only, like the game.
//
//   auto sdk = ProductAnalytics::GetInstance();
//   sdk->SetTrackSessionEvents(true);
//   sdk->Init(key);                  // events logged before Init are dropped
//   sdk->SetServerUrl("");           // "" = the game's own backend
//   sdk->LogEvent("play", {{"status", "started"}});
class ProductAnalytics {
 public:
  enum class ServerZone { US, EU };

  static constexpr double kSessionGapSeconds = 300;
  // Events larger than this (as JSON text) are refused at LogEvent, with an error line.
  static constexpr std::size_t kMaxEventBytes = 16 * 1024;
  static constexpr const char* kSessionStart = "session_start";
  static constexpr const char* kSessionEnd = "session_end";

  // The process's instance, made on first use.
  static std::shared_ptr<ProductAnalytics> GetInstance();
  // Ends the instance's session, stops its sender and forgets it (app exit, tests).
  static void ShutdownInstance();

  ~ProductAnalytics();

  void SetLogging(bool on) { logging_ = on; }
  void SetTrackSessionEvents(bool on) { trackSessions_ = on; }
  // Opens the queue and starts the first session; sending starts at SetServerUrl or the first
  // event. Later calls change nothing.
  void Init(const std::string& apiKey);
  // Sends to `url` from now on ("" = the game's own backend).
  void SetServerUrl(const std::string& url);
  void SetServerZone(ServerZone zone) { zone_ = zone; }
  ServerZone Zone() const { return zone_; }
  // Replaces the user properties stamped on the following events.
  void SetUserProperties(nlohmann::json properties);
  // Queues an event without or with properties (an object). Dropped before Init.
  void LogEvent(const std::string& eventType);
  void LogEvent(const std::string& eventType, const nlohmann::json& eventProperties);
  // The app went to the background (true) or came back (false).
  void OnPause(bool paused);

  bool IsInitialized() const { return queue_ != nullptr; }
  int64_t SessionId() const { return sessionId_; }
  // Events waiting in the queue; events the collector has stored this run.
  int64_t Pending() const { return queue_ ? queue_->Count() : 0; }
  int64_t Stored() const { return sender_ ? sender_->Stored() : 0; }

 private:
  ProductAnalytics() = default;
  void Queue(const std::string& eventType, const nlohmann::json* eventProperties, int64_t time);
  void StartSession(int64_t now);
  void EndSession(int64_t at);
  void StartSender();

  bool logging_ = false;
  bool trackSessions_ = false;
  bool warnedNoKey_ = false;
  ServerZone zone_ = ServerZone::US;
  std::string apiKey_;
  std::string serverUrl_;
  std::string deviceId_;
  nlohmann::json userProperties_ = nlohmann::json::object();
  int64_t sessionId_ = -1;
  int64_t lastEventTime_ = 0;
  int64_t backgroundSince_ = -1;
  int64_t eventNumber_ = 0;
  std::unique_ptr<EventQueue> queue_;
  std::unique_ptr<BatchSender> sender_;  // after the queue: stops before it closes
};

}  // namespace Game::Sdk
