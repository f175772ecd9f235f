#pragma once
#include "engine/core/Component.h"
#include "engine/core/Vec2.h"

namespace Game::Utility {

// Fits the main camera once, when it starts, so that the whole background image stays visible:
// a screen wider than the image shows its full height, a narrower one its full width.
class CameraOrthoSizeAdjuster : public engine::Component {
 public:
  // Width and height of the background image that must stay fully visible, in world units.
  engine::Vec2 targetSize{1920, 1080};

  // The camera half-height that shows an image of `imageSize` whole on a screen of `aspect`
  // (width / height).
  static float FitHalfHeight(engine::Vec2 imageSize, float aspect);

 protected:
  void OnStart() override;
};

}  // namespace Game::Utility
