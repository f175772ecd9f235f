/*
 * Passes requests to a service worker in the same process and turns its responses into replies.
 * Send registers the callback in the reply queue first and gets an id, and the worker's answer is
 * delivered under that id.
 */
#include "game/backend/EmbeddedTransport.h"

#include "engine/core/Log.h"
#include "server/ErrorCode.h"
#include "server/ServiceWorker.h"

namespace Game::Networking::PlayFab {

EmbeddedTransport::EmbeddedTransport(server::ServiceOptions options) : dbPath_(options.dbPath) {
  // A failed open is caught, so the object still exists with a null worker and Send can answer
  // with the stored reason.
  try {
    backend_ = std::make_unique<server::ServiceWorker>(std::move(options));
  } catch (const std::exception& e) {
    openError_ = e.what();
    engine::Log::Error("cannot open the embedded backend at " + dbPath_ + ": " + openError_);
  }
}

EmbeddedTransport::~EmbeddedTransport() = default;

void EmbeddedTransport::Send(BackendRequest request, Callback onDone) {
  const uint64_t id = replies_.Add(std::move(onDone));
  if (!backend_) {
    replies_.Deliver(id,
                     BackendReply::Unavailable("the embedded backend is not open: " + openError_));
    return;
  }
  // The raw pointer stays valid because the worker is destroyed before the queue.
  ReplyQueue* replies = &replies_;
  server::Request call{std::move(request.op), std::move(request.ticket), std::move(request.body)};
  backend_->Submit(std::move(call), [replies, id](server::Response response) {
    BackendReply reply;
    reply.code = static_cast<int>(response.code);
    if (response.Ok()) {
      reply.data = response.Data();
    } else {
      reply.error = std::string(server::ErrorName(response.code));
      reply.message = response.message;
    }
    replies->Deliver(id, std::move(reply));
  });
}

}  // namespace Game::Networking::PlayFab
