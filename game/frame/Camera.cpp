/*
 * Keeps the enabled cameras in the order they were enabled, so disabling the front one makes the
 * next the main camera.
 */
#include "game/frame/Camera.h"

#include <algorithm>

namespace Game::Utility {

std::vector<Camera*>& Camera::Enabled() {
  static std::vector<Camera*> cameras;
  return cameras;
}

Camera* Camera::Main() {
  return Enabled().empty() ? nullptr : Enabled().front();
}

void Camera::OnEnable() {
  Enabled().push_back(this);
}

void Camera::OnDisable() {
  std::erase(Enabled(), this);
}

}  // namespace Game::Utility
