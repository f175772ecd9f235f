#pragma once
#include <string>

#include "game/frame/IInitializationTask.h"

namespace Game::Utility {

// A named progress marker: logs when it starts and each time it is completed.
class InitializationTask : public IInitializationTask {
 public:
  // Stores the name and logs "Starting task <name>".
  explicit InitializationTask(std::string taskName);

  const std::string& Name() const override { return name_; }
  void SetName(std::string name) override { name_ = std::move(name); }
  float Progress() const override { return progress_; }
  void SetProgress(float progress) override { progress_ = progress; }
  bool IsDone() const override { return isDone_; }
  void SetIsDone(bool isDone) override { isDone_ = isDone; }
  // Progress 1, done, and logs "Completed task <name>" (again on every call).
  void CompleteTask() override;

 private:
  std::string name_;
  float progress_ = 0;
  bool isDone_ = false;
};

}  // namespace Game::Utility
