#pragma once
#include <string>

namespace Game::Utility {

// A named progress marker of a long operation.
class IInitializationTask {
 public:
  virtual ~IInitializationTask() = default;

  virtual const std::string& Name() const = 0;
  virtual void SetName(std::string name) = 0;
  // 0 until completed, then 1.
  virtual float Progress() const = 0;
  virtual void SetProgress(float progress) = 0;
  virtual bool IsDone() const = 0;
  virtual void SetIsDone(bool isDone) = 0;
  // Marks the operation finished.
  virtual void CompleteTask() = 0;
};

}  // namespace Game::Utility
