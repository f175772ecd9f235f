#pragma once
#include "engine/core/Component.h"

namespace engine {
class Image;
}

namespace Game::FP {

class FireworkController;

// The scenery: pink in the base game, blue with fireworks during free spins.
class BackGroundController : public engine::Component {
 public:
  engine::Image* pinkImage = nullptr;
  engine::Image* blueImage = nullptr;
  FireworkController* fireworkController = nullptr;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnFreeSpinStarted();
  void OnFreeSpinEnded();
  void Fade(engine::Image* image, float to);
};

}  // namespace Game::FP
