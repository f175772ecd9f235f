#pragma once
#include <memory>
#include <string>

#include "game/backend/IBackendTransport.h"
#include "game/backend/ReplyQueue.h"
#include "server/BackendService.h"

namespace server {
class ServiceWorker;
}

namespace Game::Networking::PlayFab {

// The backend service running inside the game on its own worker thread, over a SQLite file.
// When the file cannot be opened, every request fails with ServiceUnavailable.
class EmbeddedTransport : public IBackendTransport {
 public:
  explicit EmbeddedTransport(server::ServiceOptions options);
  // Serves what is queued (acknowledged writes reach the file), then stops the worker.
  ~EmbeddedTransport() override;

  void Send(BackendRequest request, Callback onDone) override;
  int InFlight() const override { return replies_.Waiting(); }
  std::string Describe() const override { return "embedded backend " + dbPath_; }

 private:
  std::string dbPath_;
  std::string openError_;
  ReplyQueue replies_;  // declared before the worker so that it outlives it
  std::unique_ptr<server::ServiceWorker> backend_;
};

}  // namespace Game::Networking::PlayFab
