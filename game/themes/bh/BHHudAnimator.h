#pragma once
#include "engine/core/Component.h"
#include "engine/core/Vec2.h"

namespace engine {
class SceneObject;
}

namespace Game::BH {

// Switches BrewHaul's heads-up display between the base game (the logo) and free spins (the
// free-spin banner slides in).
class BHHudAnimator : public engine::Component {
 public:
  engine::SceneObject* baseHud = nullptr;
  engine::SceneObject* freeSpinHud = nullptr;
  float slideSeconds = 0.5f;

  void ShowFreeSpinHud();
  void ShowBaseHud();

 protected:
  void OnStart() override;

 private:
  void Slide(engine::SceneObject* in, engine::SceneObject* out);
  engine::Vec2 basePosition_{}, freePosition_{};
};

}  // namespace Game::BH
