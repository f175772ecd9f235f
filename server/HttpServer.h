#pragma once
#include <atomic>
#include <memory>
#include <thread>

namespace httplib {
class Server;
}

namespace server {

class ServiceWorker;

// The HTTP JSON API on 127.0.0.1 (never another interface):
//   POST /api/<operation>   body: the arguments object; header X-Session-Ticket: the ticket
//                           answer: the Response wire form, with a matching HTTP status
//   GET  /health            {"code":0,"data":{"status":"ok"}}
// Unknown paths, oversized bodies and broken HTTP also answer in the Response wire form.
// Connections are kept alive, so one client reuses one socket.
class HttpServer {
 public:
  // Serves through `worker`. `threads` bounds the connections served at once (each kept-alive
  // client holds one).
  explicit HttpServer(ServiceWorker& worker, int threads = 128);
  ~HttpServer();
  HttpServer(const HttpServer&) = delete;
  HttpServer& operator=(const HttpServer&) = delete;

  // Binds 127.0.0.1:`port` (0: any free port) and returns the bound port; throws on failure.
  int Bind(int port);
  // Serves on the calling thread until Stop.
  void Run();
  // Serves on a background thread.
  void Start();
  // Stops serving (callable from any thread) and joins the background thread.
  void Stop();

 private:
  ServiceWorker& worker_;
  std::unique_ptr<httplib::Server> http_;
  std::thread thread_;
  std::atomic<bool> finished_ = false;
};

}  // namespace server
