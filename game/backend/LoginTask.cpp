/*
 * Delivers one result to its continuations: early ones wait in a list, late ones run at once.
 */
#include "game/backend/LoginTask.h"

namespace Game::Networking::PlayFab {

void LoginTask::Then(std::function<void(bool)> fn) {
  if (!fn) return;
  if (done_) {
    fn(result_);
    return;
  }
  continuations_.push_back(std::move(fn));
}

void LoginTask::Complete(bool result) {
  if (done_) return;
  done_ = true;
  result_ = result;
  // Moved out so that captured objects are released when this call ends.
  auto continuations = std::move(continuations_);
  for (auto& fn : continuations) fn(result_);
}

}  // namespace Game::Networking::PlayFab
