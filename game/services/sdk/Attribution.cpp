#include "game/services/sdk/Attribution.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "engine/platform/Platform.h"
#include "game/services/sdk/EventIds.h"

namespace Game::Sdk {
namespace {

std::shared_ptr<Attribution>& Slot() {
  static std::shared_ptr<Attribution> instance;
  return instance;
}

bool IsAttributionId(const std::string& text) {
  return !text.empty() && text.size() <= 64 &&
         text.find_first_not_of("0123456789abcdef-") == std::string::npos;
}

}  // namespace

std::shared_ptr<Attribution> Attribution::GetInstance() {
  auto& slot = Slot();
  if (!slot) slot.reset(new Attribution());
  return slot;
}

void Attribution::ShutdownInstance() {
  Slot().reset();
}

std::string Attribution::GetAttributionId() {
  if (!attributionId_.empty()) return attributionId_;
  const auto file = engine::Platform::DataDir() / "analytics" / "attribution-id";
  std::string stored = engine::Files::ReadAll(file).value_or("");
  while (!stored.empty() && (stored.back() == '\n' || stored.back() == ' ')) stored.pop_back();
  if (IsAttributionId(stored)) {
    attributionId_ = stored;
  } else {
    attributionId_ = EventIds::NewUuid();
    std::error_code ignored;
    std::filesystem::create_directories(file.parent_path(), ignored);
    if (!engine::Files::WriteAtomic(file, attributionId_ + "\n"))
      engine::Log::Error("attribution: cannot keep the attribution id in " + file.string());
  }
  return attributionId_;
}

void Attribution::InitSDK(const std::string& devKey, const std::string& appId) {
  if (queue_) return;
  devKey_ = devKey;
  appId_ = appId;
  GetAttributionId();
  try {
    queue_ =
        std::make_unique<EventQueue>(engine::Platform::DataDir() / "analytics" / "attribution.db");
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("attribution: ") + e.what());
  }
}

void Attribution::StartSDK() {
  if (!queue_ || sender_) return;
  if (devKey_.empty()) {
    engine::Log::Warning(
        "attribution: no developer key in the deployment settings; events stay "
        "queued");
    return;
  }
  BatchSender::Options options;
  options.apiKey = devKey_;
  options.destination = "attribution";
  options.logging = debug_;
  sender_ = std::make_unique<BatchSender>(*queue_, CollectorLink::Create(""), options);
}

void Attribution::SendEvent(const std::string& eventName) {
  if (!queue_) return;
  nlohmann::json event = {
      {"uuid", EventIds::NewUuid()}, {"event_type", eventName}, {"time", EventIds::NowMs()},
      {"device_id", attributionId_}, {"app_id", appId_},
  };
  if (!queue_->Append(event.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace))) {
    engine::Log::Error("attribution: event " + eventName + " could not be queued");
    return;
  }
  if (debug_) engine::Log::Info("attribution: " + eventName);
  if (sender_) sender_->Wake();
}

}  // namespace Game::Sdk
