#pragma once
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>

#include "game/backend/IBackendTransport.h"
#include "game/backend/ReplyQueue.h"

namespace Game::Networking::PlayFab {

// The lumora-backend HTTP JSON API (POST <url>/api/<operation>, the ticket in the
// X-Session-Ticket header), called from one worker thread over a kept-alive connection.
// A request that gets no answer fails with ServiceUnavailable.
class HttpTransport : public IBackendTransport {
 public:
  // `baseUrl` is "http://host:port" or "https://host[:port]" (BackendConfig checks it).
  explicit HttpTransport(std::string baseUrl);
  // Sends what is queued (once the service stops answering, the rest fail at once), then stops.
  ~HttpTransport() override;

  void Send(BackendRequest request, Callback onDone) override;
  int InFlight() const override { return replies_.Waiting(); }
  std::string Describe() const override { return "backend at " + baseUrl_; }

  // Seconds allowed to connect, and to send or receive each part of a request.
  static constexpr int kConnectSeconds = 5;
  static constexpr int kTransferSeconds = 15;

  // The options of every socket the transport opens: small requests go out at once
  // (TCP_NODELAY) instead of waiting ~40 ms for the peer's delayed ACK.
  static void ConfigureSocket(int fd);

 private:
  void Work();

  std::string baseUrl_;
  ReplyQueue replies_;  // declared before the worker so that it outlives it
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::pair<uint64_t, BackendRequest>> queue_;
  bool stopping_ = false;
  std::thread worker_;
};

}  // namespace Game::Networking::PlayFab
