/*
 * Posts backend requests one at a time from a worker thread, so callers never wait for the
 * network. Send files the callback in replies_ under an id and queues the request with that id;
 * Work takes jobs from the front, makes the blocking call without holding the lock, and delivers
 * the reply under the same id. mutex_ guards queue_ and stopping_, the state both threads share.
 */
#include "game/backend/HttpTransport.h"

#include <httplib.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

namespace Game::Networking::PlayFab {

HttpTransport::HttpTransport(std::string baseUrl)
    : baseUrl_(std::move(baseUrl)), worker_([this] { Work(); }) {}

// The flag is set under the mutex so that the worker cannot miss the wake-up between testing its
// condition and going to sleep. The join keeps the members alive until the worker has finished
// with them.
HttpTransport::~HttpTransport() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_one();
  worker_.join();
}

void HttpTransport::ConfigureSocket(int fd) {
  // A custom socket callback replaces the library's own, so its defaults are applied here first.
  httplib::default_socket_options(fd);
  int one = 1;
  setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
}

void HttpTransport::Send(BackendRequest request, Callback onDone) {
  // The callback is registered before the job is queued; otherwise the worker could deliver a
  // reply for an id not yet known.
  const uint64_t id = replies_.Add(std::move(onDone));
  {
    std::lock_guard lock(mutex_);
    queue_.emplace_back(id, std::move(request));
  }
  wake_.notify_one();
}

void HttpTransport::Work() {
  std::unique_ptr<httplib::Client> client;
  try {
    client = std::make_unique<httplib::Client>(baseUrl_);
  } catch (const std::exception&) {  // the library throws on some malformed addresses
    client.reset();
  }
  if (client) {
    client->set_connection_timeout(kConnectSeconds, 0);
    client->set_read_timeout(kTransferSeconds, 0);
    client->set_write_timeout(kTransferSeconds, 0);
    client->set_keep_alive(true);
    client->set_tcp_nodelay(true);
    client->set_socket_options([](int fd) { ConfigureSocket(fd); });
    client->set_follow_location(false);
  }
  bool unreachable = false;  // while stopping: after one failed connection, fail the rest fast
  for (;;) {
    std::pair<uint64_t, BackendRequest> job;
    bool stopping = false;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
      // An empty queue after the wait means stopping_ is set. Jobs still queued at that point are
      // handled first.
      if (queue_.empty()) return;
      job = std::move(queue_.front());
      queue_.pop_front();
      // Copied while the lock is held, because the request below runs without it.
      stopping = stopping_;
    }
    const BackendRequest& request = job.second;
    BackendReply response;
    if (!client || !client->is_valid()) {
      response = BackendReply::Unavailable("not a usable backend address: " + baseUrl_);
    } else if (stopping && unreachable) {
      response = BackendReply::Unavailable("the backend at " + baseUrl_ + " did not answer");
    } else {
      httplib::Headers headers;
      if (!request.ticket.empty()) headers.emplace("X-Session-Ticket", request.ticket);
      const std::string body = request.body.empty() ? "{}" : request.body;
      try {
        httplib::Result result =
            client->Post(("/api/" + request.op).c_str(), headers, body, "application/json");
        if (result) {
          response = BackendReply::FromWire(result->body);
        } else {
          response = BackendReply::Unavailable("no answer from the backend at " + baseUrl_ + ": " +
                                               httplib::to_string(result.error()));
        }
      } catch (const std::exception& e) {  // an exception here would end the process
        response = BackendReply::Unavailable("request to " + baseUrl_ + " failed: " + e.what());
      }
      unreachable = response.code == BackendReply::kServiceUnavailable;
    }
    replies_.Deliver(job.first, std::move(response));
  }
}

}  // namespace Game::Networking::PlayFab
