#pragma once
#include <functional>
#include <string>

namespace engine {

// An asynchronous scene load. Progress climbs to 0.9 while the scene "loads" and stays there
// until activation is allowed; the new scene then replaces the current one at the end of a
// frame and progress becomes 1.
class SceneLoadOperation {
 public:
  explicit SceneLoadOperation(std::string scene) : scene_(std::move(scene)) {}

  const std::string& Scene() const { return scene_; }
  // 0 to 0.9 while loading, 1 when done.
  float Progress() const { return progress_; }
  bool IsDone() const { return done_; }
  // Allows (or holds back) the switch to the new scene once loaded.
  void AllowActivation(bool allow = true) { allow_activation_ = allow; }
  bool ActivationAllowed() const { return allow_activation_; }
  // Set when the load failed (for example "no such scene: X").
  bool Failed() const { return !error_.empty(); }
  const std::string& Error() const { return error_; }
  // Called once when the operation ends, successfully or not.
  void OnCompleted(std::function<void(const SceneLoadOperation&)> fn) { completed_ = std::move(fn); }

 private:
  friend class Scenes;
  std::string scene_;
  float progress_ = 0;
  bool done_ = false;
  bool allow_activation_ = true;
  int frames_loaded_ = 0;
  std::string error_;
  std::function<void(const SceneLoadOperation&)> completed_;
};

}  // namespace engine
