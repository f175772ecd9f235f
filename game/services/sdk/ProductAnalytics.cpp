#include "game/services/sdk/ProductAnalytics.h"

#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "game/services/sdk/EventIds.h"

namespace Game::Sdk {
namespace {

std::shared_ptr<ProductAnalytics>& Slot() {
  static std::shared_ptr<ProductAnalytics> instance;
  return instance;
}

}  // namespace

std::shared_ptr<ProductAnalytics> ProductAnalytics::GetInstance() {
  auto& slot = Slot();
  if (!slot) slot.reset(new ProductAnalytics());
  return slot;
}

void ProductAnalytics::ShutdownInstance() {
  auto& slot = Slot();
  if (!slot) return;
  if (slot->IsInitialized() && slot->trackSessions_ && slot->sessionId_ >= 0)
    slot->EndSession(EventIds::NowMs());
  slot.reset();
}

ProductAnalytics::~ProductAnalytics() = default;

void ProductAnalytics::Init(const std::string& apiKey) {
  if (queue_) return;
  apiKey_ = apiKey;
  deviceId_ = engine::Platform::DeviceUniqueId();
  try {
    queue_ = std::make_unique<EventQueue>(engine::Platform::DataDir() / "analytics" / "events.db");
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("analytics: ") + e.what());
    return;
  }
  if (logging_)
    engine::Log::Info("analytics: initialised, " + std::to_string(Pending()) +
                      " events waiting from earlier runs");
  if (trackSessions_) StartSession(EventIds::NowMs());
}

void ProductAnalytics::SetServerUrl(const std::string& url) {
  serverUrl_ = url;
  if (queue_) StartSender();
}

void ProductAnalytics::StartSender() {
  sender_.reset();
  if (apiKey_.empty()) {
    if (warnedNoKey_) return;
    warnedNoKey_ = true;
    // A build without a key keeps its events until one with a key runs.
    engine::Log::Warning("analytics: no API key in the deployment settings; events stay queued");
    return;
  }
  BatchSender::Options options;
  options.apiKey = apiKey_;
  options.destination = "analytics";
  options.logging = logging_;
  sender_ = std::make_unique<BatchSender>(*queue_, CollectorLink::Create(serverUrl_), options);
}

void ProductAnalytics::SetUserProperties(nlohmann::json properties) {
  userProperties_ = properties.is_object() ? std::move(properties) : nlohmann::json::object();
}

void ProductAnalytics::LogEvent(const std::string& eventType) {
  if (!queue_) return;
  Queue(eventType, nullptr, EventIds::NowMs());
}

void ProductAnalytics::LogEvent(const std::string& eventType,
                                const nlohmann::json& eventProperties) {
  if (!queue_) return;
  Queue(eventType, &eventProperties, EventIds::NowMs());
}

void ProductAnalytics::OnPause(bool paused) {
  if (!queue_ || !trackSessions_) return;
  const int64_t now = EventIds::NowMs();
  if (paused) {
    backgroundSince_ = now;
    return;
  }
  if (backgroundSince_ >= 0 && now - backgroundSince_ > kSessionGapSeconds * 1000) {
    EndSession(backgroundSince_);
    StartSession(now);
  }
  backgroundSince_ = -1;
}

void ProductAnalytics::StartSession(int64_t now) {
  sessionId_ = now;
  Queue(kSessionStart, nullptr, now);
}

void ProductAnalytics::EndSession(int64_t at) {
  Queue(kSessionEnd, nullptr, std::max(at, lastEventTime_));
}

void ProductAnalytics::Queue(const std::string& eventType, const nlohmann::json* eventProperties,
                             int64_t time) {
  nlohmann::json event = {
      {"uuid", EventIds::NewUuid()},
      {"event_type", eventType},
      {"time", time},
      {"session_id", sessionId_},
      {"event_id", ++eventNumber_},
      {"device_id", deviceId_},
      {"platform", "Linux"},
      {"app_version", engine::Platform::AppVersion()},
      {"event_properties", eventProperties && eventProperties->is_object()
                               ? *eventProperties
                               : nlohmann::json::object()},
      {"user_properties", userProperties_},
  };
  std::string body = event.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  if (body.size() > kMaxEventBytes) {
    engine::Log::Error("analytics: event " + eventType + " dropped, " +
                       std::to_string(body.size()) + " bytes is above the limit");
    return;
  }
  lastEventTime_ = std::max(lastEventTime_, time);
  if (!queue_->Append(body)) {
    engine::Log::Error("analytics: event " + eventType + " could not be queued");
    return;
  }
  if (logging_) engine::Log::Info("analytics: " + eventType);
  if (!sender_) StartSender();
  if (sender_) sender_->Wake();
}

}  // namespace Game::Sdk
