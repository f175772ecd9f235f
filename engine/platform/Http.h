#pragma once
#include <functional>
#include <string>

namespace engine {

// Web HEAD requests, made off the main thread and answered on it (through MainThread::Post, so
// a callback runs at the next drain, normally the next frame). Status 0 means no answer: no
// network, refused, time-out or a malformed reply. http and https addresses are supported; https
// checks the server's certificate against the system's store.
class Http {
 public:
  using Callback = std::function<void(int statusCode)>;
  // Answers a request in-process: gets the full URL, returns a status (0 for no answer). Runs
  // on a worker thread, so it must be safe to call from one.
  using Responder = std::function<int(const std::string& url)>;

  // Sends a HEAD request to `url`; `callback` gets the status once it ends or `timeoutSeconds`
  // (the whole request, connecting included) have passed. Redirects are not followed.
  static void Head(const std::string& url, double timeoutSeconds, Callback callback);

  // Answers every URL starting with `prefix` with `responder` instead of the network (the
  // longest matching prefix wins); a null responder removes the prefix.
  static void SetLocalResponder(const std::string& prefix, Responder responder);
  // Removes every local responder.
  static void ClearLocalResponders();

  // Requests whose callback is not posted yet.
  static int InFlight();
  // Blocks until every request has posted its callback (each ends by its time-out at the
  // latest). For shutdown and tests.
  static void WaitIdle();
};

}  // namespace engine
