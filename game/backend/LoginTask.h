#pragma once
#include <functional>
#include <memory>
#include <vector>

namespace Game::Networking::PlayFab {

// The awaitable outcome of a backend login: done once, with true (signed in) or false. Await it
// in a routine with `co_await engine::WaitUntil([t] { return t->IsDone(); })`, or add a
// continuation. Main thread only.
class LoginTask {
 public:
  // Whether the task has completed.
  bool IsDone() const { return done_; }
  // The result; false until done.
  bool Result() const { return result_; }
  // Runs `fn` with the result when the task completes (at once when it already has).
  void Then(std::function<void(bool)> fn);
  // Completes the task; later calls change nothing.
  void Complete(bool result);

 private:
  bool done_ = false;
  bool result_ = false;
  std::vector<std::function<void(bool)>> continuations_;
};

}  // namespace Game::Networking::PlayFab
