/*
 * Listens to a toggle while enabled and swaps a list of images on each change; OnStart applies the
 * current state, which raises no change event.
 */
#include "game/ui/utility/ToggleImageSwapper.h"

#include "engine/core/SceneObject.h"

namespace Game::Utility {

void ToggleImageSwapper::OnCreate() {
  // A toggle on the same object replaces one assigned beforehand.
  if (auto* own = GetComponent<engine::Toggle>()) toggle = own;
}

void ToggleImageSwapper::OnEnable() {
  if (toggle) listener_ = toggle->OnValueChanged().AddListener([this](bool on) { Apply(on); });
}

void ToggleImageSwapper::OnDisable() {
  if (toggle) toggle->OnValueChanged().RemoveListener(listener_);
}

void ToggleImageSwapper::OnStart() {
  if (toggle) Apply(toggle->IsOn());
}

void ToggleImageSwapper::Apply(bool isOn) {
  const auto& pictures = isOn ? enabledSprites : disabledSprites;
  // Stops at the shorter list, so images without a matching picture keep theirs.
  for (size_t i = 0; i < imageComponents.size() && i < pictures.size(); ++i) {
    if (!imageComponents[i]) continue;
    imageComponents[i]->SetSprite(pictures[i]);
    if (nativeSizeEnabled) imageComponents[i]->SetNativeSize();
  }
}

}  // namespace Game::Utility
