#pragma once
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "game/frame/Singleton.h"

namespace Game::Utility {

// The full-screen busy overlay. Only its drawing layer is switched: Show activates `canvas`,
// Hide deactivates it.
class LoadingView : public Singleton<LoadingView> {
 public:
  engine::Ptr<engine::SceneObject> loaderObject;
  // The overlay's layer (an object with a Canvas), hidden until Show.
  engine::Ptr<engine::SceneObject> canvas;
  engine::Ptr<engine::SceneObject> mainCamera;

  // Shows the overlay.
  void Show();
  // Hides the overlay.
  void Hide();
  // Whether the overlay is up.
  bool IsShowing() const;
};

}  // namespace Game::Utility
