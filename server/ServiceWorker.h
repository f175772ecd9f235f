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

// The service inside the game: one worker thread owns the store and serves queued requests in
// the order they were submitted.
//
//   EmbeddedBackend backend({.dbPath = dataDir + "/backend.db"});
//   backend.Submit({"loginWithCustomId", "", R"({"customId":"...","createAccount":true})"},
//                  [](Response r) { MainThread::Post(...); });
//
// Submit may be called from any thread. The callback runs on the worker thread, exactly once
// per request; hand the result to your own thread from there. A callback must not throw (an
// exception it throws is dropped). Requests and operations are those of BackendService.
class EmbeddedBackend {
 public:
  using Callback = std::function<void(Response)>;

  // Opens the store on the caller's thread (throws StoreError when it cannot) and starts the
  // worker.
  explicit EmbeddedBackend(ServiceOptions options);
  // Serves everything already queued, then stops the worker.
  ~EmbeddedBackend();
  EmbeddedBackend(const EmbeddedBackend&) = delete;
  EmbeddedBackend& operator=(const EmbeddedBackend&) = delete;

  // Queues `request`; `onDone` (may be empty) receives its response on the worker thread. Once
  // shutdown has begun, `onDone` gets ServiceUnavailable at once, on the calling thread.
  void Submit(Request request, Callback onDone);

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
