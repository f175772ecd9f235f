/*
 * Opens and closes a popup through its Animator when it has one, otherwise by switching its
 * Canvas, both looked up on creation.
 */
#include "game/ui/PopupViewBase.h"

#include "engine/core/SceneObject.h"

namespace Game::UI {

void PopupViewBase::OnCreate() {
  canvas = Owner()->GetComponent<engine::Canvas>();
  animator = Owner()->GetComponent<engine::Animator>();
}

void PopupViewBase::Load() {
  if (animator) {
    animator->ResetTrigger("Close");  // a close asked in the same frame must not win
    animator->SetTrigger("Open");
  } else if (canvas) {
    canvas->SetEnabled(true);
  }
}

void PopupViewBase::Unload() {
  if (animator) {
    // Clears an open still waiting, so it cannot follow the close.
    animator->ResetTrigger("Open");
    animator->SetTrigger("Close");
  } else if (canvas) {
    canvas->SetEnabled(false);
  }
}

void PopupViewBase::OnBack() {
  Unload();
}

}  // namespace Game::UI
