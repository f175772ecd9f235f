/*
 * Logs the start and completion of a named task; completing sets progress and the done flag
 * together, whatever they held before.
 */
#include "game/frame/InitializationTask.h"

#include "engine/core/Log.h"

namespace Game::Utility {

InitializationTask::InitializationTask(std::string taskName) : name_(std::move(taskName)) {
  engine::Log::Info("Starting task " + name_);
}

void InitializationTask::CompleteTask() {
  progress_ = 1;
  isDone_ = true;
  engine::Log::Info("Completed task " + name_);
}

}  // namespace Game::Utility
