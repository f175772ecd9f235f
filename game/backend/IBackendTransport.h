#pragma once
#include <functional>
#include <string>

#include "game/backend/BackendReply.h"

namespace Game::Networking::PlayFab {

// How requests reach the game backend: the service embedded in the game, or its HTTP API.
// Requests are served in the order sent.
class IBackendTransport {
 public:
  using Callback = std::function<void(BackendReply)>;

  virtual ~IBackendTransport() = default;

  // Sends `request`; `onDone` runs exactly once, on the main thread (at a MainThread drain),
  // unless the transport is destroyed first.
  virtual void Send(BackendRequest request, Callback onDone) = 0;
  // Requests whose callback has not run yet.
  virtual int InFlight() const = 0;
  // Where requests go, for log lines.
  virtual std::string Describe() const = 0;
};

}  // namespace Game::Networking::PlayFab
