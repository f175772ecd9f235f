/*
 * Sets the main camera's half-height once, at start, from the target image and the current screen
 * aspect.
 */
#include "game/frame/CameraOrthoSizeAdjuster.h"

#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "game/frame/Camera.h"

namespace Game::Utility {

float CameraOrthoSizeAdjuster::FitHalfHeight(engine::Vec2 imageSize, float aspect) {
  const float imageAspect = imageSize.x / imageSize.y;
  if (aspect >= imageAspect) return imageSize.y / 2;
  // A 1920x1080 image on a 4:3 screen gives 1.778 / 1.333 * 1080 / 2 = 720, whose visible width is
  // again 1920.
  return imageAspect / aspect * imageSize.y / 2;
}

void CameraOrthoSizeAdjuster::OnStart() {
  Camera* camera = Camera::Main();
  if (!camera) {
    engine::Log::Warning("CameraOrthoSizeAdjuster: no main camera to fit");
    return;
  }
  camera->orthographicSize = FitHalfHeight(targetSize, engine::Screen::Aspect());
}

}  // namespace Game::Utility
