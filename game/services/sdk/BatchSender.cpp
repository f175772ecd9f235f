#include "game/services/sdk/BatchSender.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace Game::Sdk {

BatchSender::BatchSender(EventQueue& queue, std::unique_ptr<CollectorLink> link, Options options)
    : queue_(queue), link_(std::move(link)), options_(std::move(options)) {
  worker_ = std::thread([this] { Work(); });
}

BatchSender::~BatchSender() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  worker_.join();
}

void BatchSender::Wake() {
  {
    std::lock_guard lock(mutex_);
    woken_ = true;
  }
  wake_.notify_all();
}

std::string BatchSender::Envelope(const std::string& apiKey, const std::string& destination,
                                  const std::vector<EventQueue::Entry>& events) {
  std::string text = "{\"api_key\":" + nlohmann::json(apiKey).dump() +
                     ",\"destination\":" + nlohmann::json(destination).dump() + ",\"events\":[";
  for (std::size_t i = 0; i < events.size(); ++i) {
    if (i) text += ',';
    text += events[i].body;
  }
  text += "]}";
  return text;
}

bool BatchSender::SendOnce() {
  std::vector<EventQueue::Entry> batch = queue_.Oldest(options_.maxEvents, options_.maxBytes);
  if (batch.empty()) return true;
  CollectorAnswer answer = link_->Send(Envelope(options_.apiKey, options_.destination, batch));
  if (answer.kind == CollectorAnswer::Kind::Stored) {
    queue_.RemoveThrough(batch.back().seq);
    stored_ += static_cast<int64_t>(batch.size());
    lastProblem_.clear();
    return true;
  }
  ++failures_;
  // Refusals and outages are said once each, not at every retry.
  if (answer.detail != lastProblem_) {
    lastProblem_ = answer.detail;
    const char* what = answer.kind == CollectorAnswer::Kind::Refused ? "refused" : "not reached";
    engine::Log::Error(std::string("analytics batch ") + what + " (" + link_->Describe() +
                       "): " + answer.detail);
  }
  return false;
}

void BatchSender::Work() {
  double retry = options_.firstRetrySeconds;
  for (;;) {
    {
      std::lock_guard lock(mutex_);
      if (stopping_) return;
      woken_ = false;
    }
    bool sent = false;
    try {
      sent = SendOnce();
    } catch (const std::exception& e) {
      engine::Log::Error(std::string("analytics sender: ") + e.what());
    }
    std::unique_lock lock(mutex_);
    if (stopping_) return;
    if (!sent) {
      // Back off; a wake-up does not cut the wait short, a stop does.
      wake_.wait_for(lock, std::chrono::duration<double>(retry), [this] { return stopping_; });
      retry = std::min(retry * 2, options_.maxRetrySeconds);
      continue;
    }
    retry = options_.firstRetrySeconds;
    lock.unlock();
    if (queue_.Count() > 0) continue;
    lock.lock();
    wake_.wait(lock, [this] { return stopping_ || woken_; });
  }
}

}  // namespace Game::Sdk
