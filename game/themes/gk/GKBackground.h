#pragma once
#include "engine/core/Component.h"

namespace engine {
class SceneObject;
}

namespace Game::GK {

// The griddle's scenery: the day picture in the base game, the night one during free spins.
class GKBackground : public engine::Component {
 public:
  engine::SceneObject* dayBG = nullptr;
  engine::SceneObject* nightBG = nullptr;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnFreeSpinStarted();
  void OnFreeSpinEnded();
};

}  // namespace Game::GK
