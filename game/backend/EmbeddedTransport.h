#pragma once
#include <chrono>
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
// The file is part of the device's own data: a damaged one is kept aside as
// "<file>.corrupt-<time>" and a fresh one built. When the file cannot be opened (a full disk,
// no rights), requests fail with ServiceUnavailable and a later request tries again.
class EmbeddedTransport : public IBackendTransport {
 public:
  explicit EmbeddedTransport(server::ServiceOptions options);
  // Serves what is queued (acknowledged writes reach the file), then stops the worker.
  ~EmbeddedTransport() override;

  void Send(BackendRequest request, Callback onDone) override;
  int InFlight() const override { return replies_.Waiting(); }
  std::string Describe() const override { return "embedded backend " + dbPath_; }

  // True when the store at `path` exists and SQLite reports it damaged (not a database, or its
  // integrity check fails). A store that merely cannot be opened now is not damaged.
  static bool IsDamagedStore(const std::string& path);

 private:
  void Open();

  server::ServiceOptions options_;
  std::chrono::steady_clock::time_point nextOpenAttempt_{};
  std::string dbPath_;
  std::string openError_;
  ReplyQueue replies_;  // declared before the worker so that it outlives it
  std::unique_ptr<server::ServiceWorker> backend_;
};

}  // namespace Game::Networking::PlayFab
