/*
 * Turns pointer presses into a tint on the target graphic and an optional scale change on the
 * owner. ApplyLook picks the tint from the current state, and running it every late update keeps
 * the tint right when no pointer event arrives.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace engine {

bool Selectable::IsInteractable() const {
  return interactable_ && CanvasGroup::AllowsInteraction(Owner());
}

Graphic* Selectable::TargetGraphic() const {
  // Once a target was set, even to null, the object's own graphic is no longer used.
  if (target_set_) return dynamic_cast<Graphic*>(target_.Get());
  return GetComponent<Graphic>();
}

void Selectable::SetTargetGraphic(Graphic* graphic) {
  target_ = graphic;
  target_set_ = true;
}

void Selectable::OnPointerDown(const PointerEvent&) {
  if (!IsInteractable()) return;
  // A second press while held must not store the shrunken scale as the rest scale.
  if (!pressed_ && pressed_scale_ != 1) {
    rest_scale_x_ = Owner()->Scale().x;
    rest_scale_y_ = Owner()->Scale().y;
    Owner()->SetScale(Vec2{rest_scale_x_ * pressed_scale_, rest_scale_y_ * pressed_scale_});
  }
  pressed_ = true;
  ApplyLook();
}

void Selectable::OnPointerUp(const PointerEvent&) {
  if (pressed_ && pressed_scale_ != 1) Owner()->SetScale(Vec2{rest_scale_x_, rest_scale_y_});
  pressed_ = false;
  ApplyLook();
}

void Selectable::OnEnable() {
  ApplyLook();
}

void Selectable::OnDisable() {
  // Without this release the object would stay shrunk after being disabled in mid-press.
  if (pressed_) OnPointerUp({});
}

// Canvas groups above may change at any time; the look follows once per frame.
void Selectable::OnLateUpdate() {
  ApplyLook();
}

void Selectable::ApplyLook() {
  Graphic* g = TargetGraphic();
  if (!g) return;
  if (!IsInteractable()) {
    g->SetTint(colors_.disabled);
  } else {
    g->SetTint(pressed_ ? colors_.pressed : colors_.normal);
  }
}

}  // namespace engine
