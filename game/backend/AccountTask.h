#pragma once
#include <string>

namespace Game::Managers {

// A named progress marker of a long account operation ("login_progress", "logout_progress",
// "delete_account_progress"): Progress 0 until completed, then 1.
class AccountTask {
 public:
  // Logs "Starting task <name>".
  explicit AccountTask(std::string name);

  const std::string& Name() const { return name_; }
  float Progress() const { return progress_; }
  bool IsDone() const { return done_; }
  // Marks the task done and logs "Completed task <name>".
  void CompleteTask();

  static constexpr const char* LOGIN_PROGRESS = "login_progress";
  static constexpr const char* LOGOUT_PROGRESS = "logout_progress";
  static constexpr const char* DELETE_ACCOUNT_PROGRESS = "delete_account_progress";

 private:
  std::string name_;
  float progress_ = 0;
  bool done_ = false;
};

}  // namespace Game::Managers
