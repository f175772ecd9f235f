#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Screen.h"

namespace Game::Utility {

// An orthographic view of the scene: it shows orthographicSize world units above and below its
// centre, and as much to the sides as the screen's aspect allows. The first enabled camera is
// the main one.
class Camera : public engine::Component {
 public:
  // Half the visible height in world units; the design space's by default.
  float orthographicSize = engine::Screen::kDesignHeight / 2;

  // The first enabled camera, or null.
  static Camera* Main();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  static std::vector<Camera*>& Enabled();
};

}  // namespace Game::Utility
