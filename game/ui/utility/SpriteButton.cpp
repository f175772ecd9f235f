/*
 * Makes the object's sprite, if it has one, a raycast target at creation and passes each pointer
 * click on to onClick.
 */
#include "game/ui/utility/SpriteButton.h"

#include "engine/core/SceneObject.h"

#include "engine/ui/SpriteRenderer.h"

namespace Game::Utility {

void SpriteButton::OnCreate() {
  if (auto* sprite = GetComponent<engine::SpriteRenderer>()) sprite->SetRaycastTarget(true);
}

void SpriteButton::OnPointerClick(const engine::PointerEvent&) {
  onClick.Invoke();
}

}  // namespace Game::Utility
