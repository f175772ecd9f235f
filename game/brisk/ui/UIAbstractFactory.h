#pragma once
#include <functional>
#include <typeinfo>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/brisk/TypeName.h"

namespace BriskTools::UI {

// Holds the panels of one kind set in the scene and finds them by class.
template <class T>
class UIAbstractFactory : public engine::Component {
 public:
  std::vector<engine::Ptr<T>> allPanels;

  // The first panel whose run-time class name is U's, or null.
  template <class U>
  U* GetPanel() const {
    const std::string wanted = TypeName::ShortName(typeid(U));
    for (const auto& panel : allPanels)
      if (panel && TypeName::ShortName(typeid(*panel.Get())) == wanted)
        return dynamic_cast<U*>(panel.Get());
    return nullptr;
  }
  // Appends `panels`, initialises each, then the factory again.
  void AddCustomPanels(const std::vector<T*>& panels) {
    for (T* panel : panels) {
      allPanels.push_back(panel);
      if (panel) panel->Init();
    }
    Init();
  }
  virtual void Init() {}

 protected:
  void OnCreate() override {
    for (const auto& panel : allPanels)
      if (panel) panel->Init();
    Init();
  }
  // Waits one frame, then runs `callback`.
  static engine::Routine CallBackRoutine(std::function<void()> callback) {
    co_await engine::NextFrame();
    if (callback) callback();
  }
  // Runs `callback` next frame, on this factory's clock.
  void Later(std::function<void()> callback) { StartRoutine(CallBackRoutine(std::move(callback))); }
};

}  // namespace BriskTools::UI
