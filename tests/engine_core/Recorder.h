/*
 * A test component that turns the engine's calls into text, so that a test can compare their exact
 * order with a list of strings.
 */
#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

namespace engine::testing {

// Writes "<tag>.<Hook>" into a shared log for every lifecycle hook.
class Recorder : public Component {
 public:
  // The log is borrowed, not owned, and several recorders may share it; it must outlive them all.
  Recorder(std::vector<std::string>* log, std::string tag) : log_(log), tag_(std::move(tag)) {}
  // Optional; runs after "Update" is written, so whatever it triggers is logged behind that entry.
  std::function<void()> onUpdate;

 protected:
  void OnCreate() override { Write("Create"); }
  void OnEnable() override { Write("Enable"); }
  void OnStart() override { Write("Start"); }
  void OnUpdate() override {
    Write("Update");
    if (onUpdate) onUpdate();
  }
  void OnDisable() override { Write("Disable"); }
  void OnDestroy() override { Write("Destroy"); }
  void OnPause(bool paused) override { Write(paused ? "Pause" : "Resume"); }

 private:
  void Write(const char* hook) { log_->push_back(tag_ + "." + hook); }
  std::vector<std::string>* log_;
  std::string tag_;
};

}  // namespace engine::testing
