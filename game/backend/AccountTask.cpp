/*
 * Moves the progress value and the done flag together in one step, and logs the start and the
 * completion.
 */
#include "game/backend/AccountTask.h"

#include "engine/core/Log.h"

namespace Game::Managers {

AccountTask::AccountTask(std::string name) : name_(std::move(name)) {
  engine::Log::Info("Starting task " + name_);
}

// A repeated call leaves the state as it is but logs again.
void AccountTask::CompleteTask() {
  progress_ = 1;
  done_ = true;
  engine::Log::Info("Completed task " + name_);
}

}  // namespace Game::Managers
