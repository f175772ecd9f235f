/*
 * Subscribes to a toggle at start, falling back to one on its own object, and applies the current
 * state at once.
 */
#include "game/ui/utility/ToggleSpriteSwap.h"

#include "engine/core/SceneObject.h"

namespace Game::Utility {

void ToggleSpriteSwap::OnStart() {
  if (!toggle) toggle = GetComponent<engine::Toggle>();
  if (!toggle) return;
  // The listener is not removed, so it tests this pointer before use.
  engine::Ptr<ToggleSpriteSwap> self = this;
  toggle->OnValueChanged().AddListener([self](bool on) {
    if (self) self->Apply(on);
  });
  Apply(toggle->IsOn());
}

void ToggleSpriteSwap::Apply(bool isOn) {
  if (image) image->SetSprite(isOn ? sprite1 : sprite2);
}

}  // namespace Game::Utility
