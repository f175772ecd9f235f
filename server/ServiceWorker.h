#pragma once
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>

#include "server/BackendService.h"

namespace server {

// The service behind one worker thread that owns the store and serves queued requests in the
// order they were submitted. Both transports use it: the game embeds one (its callbacks post to
// the main thread), and HttpServer hands every HTTP request to one, so that the SQLite
// connection is driven by a single thread instead of being passed around under a lock.
//
//   ServiceWorker backend({.dbPath = dataDir + "/backend.db"});
//   backend.Submit({"loginWithCustomId", "", R"({"customId":"...","createAccount":true})"},
//                  [](Response r) { /* runs on the worker: post r to your own thread */ });
//
// Submit and Call may be used from any thread. Operations and the wire form are those of
// BackendService.
class ServiceWorker {
 public:
  using Callback = std::function<void(Response)>;

  // Opens the store on the caller's thread (throws StoreError when it cannot) and starts the
  // worker.
  explicit ServiceWorker(ServiceOptions options);
  // Serves everything already queued, then stops the worker.
  ~ServiceWorker();
  ServiceWorker(const ServiceWorker&) = delete;
  ServiceWorker& operator=(const ServiceWorker&) = delete;

  // Queues `request`; `onDone` (may be empty) receives the response on the worker thread,
  // exactly once. It must not throw (an exception it throws is dropped). Once shutdown has
  // begun, `onDone` gets ServiceUnavailable at once, on the calling thread.
  void Submit(Request request, Callback onDone);
  // Serves `request` and blocks until it is done: a read-only operation runs on the calling
  // thread beside the worker (HTTP reads do not wait behind writes); others are queued.
  Response Call(Request request);
  // True when `op` may run on the caller's thread beside the worker (see Call).
  bool RunsBeside(const std::string& op) const { return service_->RunsBeside(op); }

 private:
  void Work();

  std::unique_ptr<BackendService> service_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::pair<Request, Callback>> queue_;
  bool stopping_ = false;
  std::thread worker_;
};

}  // namespace server
