#pragma once
#include <atomic>
#include <chrono>
#include <cstddef>
#include <memory>
#include <thread>

namespace server {

class ServiceWorker;

struct HttpServerOptions {
  using Duration = std::chrono::milliseconds;
  // Connections served at once; one more is answered 503 and closed.
  std::size_t maxConnections = 16384;
  Duration headerTimeout{10'000};  // from a request's first byte to the end of its headers
  Duration bodyTimeout{30'000};    // from the end of the headers to the end of the body
  Duration idleTimeout{75'000};    // a kept-alive connection with no request
  Duration writeTimeout{30'000};   // a client that stops reading its answer
  Duration shutdownGrace{1'000};   // Stop waits this long for answers under way
  std::size_t readThreads = 8;     // requests that run beside the writer (reads) run on these
  int backlog = 4096;
};

// The HTTP JSON API on 127.0.0.1 (never another interface):
//   POST /api/<operation>   body: the arguments object; header X-Session-Ticket: the ticket
//                           answer: the Response wire form, with a matching HTTP status
//   GET  /health            {"code":0,"data":{"status":"ok"}}
// Unknown paths, oversized bodies, broken HTTP, slow requests (408) and connections above the
// cap (503) also answer in the Response wire form.
//
// One thread waits on every socket (epoll), so an idle kept-alive connection costs a buffer,
// not a thread. Complete requests go to the ServiceWorker (writes) or to a few threads beside it
// (reads, and writes on a store that keeps writers apart itself); answers come back to the
// socket thread. Each connection carries one request at a
// time; pipelined requests wait their turn.
class HttpServer {
 public:
  explicit HttpServer(ServiceWorker& worker, HttpServerOptions options = {});
  ~HttpServer();
  HttpServer(const HttpServer&) = delete;
  HttpServer& operator=(const HttpServer&) = delete;

  // Binds 127.0.0.1:`port` (0: any free port) and returns the bound port; throws on failure.
  int Bind(int port);
  // Serves on the calling thread until Stop.
  void Run();
  // Serves on a background thread.
  void Start();
  // Stops accepting, gives answers under way up to shutdownGrace, closes every connection
  // (callable from any thread) and joins the background thread.
  void Stop();

 private:
  class Loop;
  std::unique_ptr<Loop> loop_;
  std::thread thread_;
};

}  // namespace server
