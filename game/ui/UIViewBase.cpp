/*
 * Shows and hides one view, through its Animator's triggers when the object has one, else by its
 * Canvas. OpenOnStack and CloseOnStack go through the ViewHandler, which calls back into Load and
 * Unload; without a handler they call those directly.
 */
#include "game/ui/UIViewBase.h"

#include "engine/core/SceneObject.h"
#include "game/ui/ViewHandler.h"

namespace Game::UI {

void UIViewBase::OnCreate() {
  canvas = Owner()->GetComponent<engine::Canvas>();
  animator = Owner()->GetComponent<engine::Animator>();
}

void UIViewBase::Load() {
  if (animator) {
    animator->ResetTrigger("Close");  // a close asked in the same frame must not win
    animator->SetTrigger("Open");
  } else if (canvas) {
    canvas->SetEnabled(true);
  }
}

void UIViewBase::Unload() {
  if (animator) {
    // An "Open" still pending from the same frame would compete with the close.
    animator->ResetTrigger("Open");
    animator->SetTrigger("Close");
  } else if (canvas) {
    canvas->SetEnabled(false);
  }
}

void UIViewBase::OpenOnStack() {
  if (auto* handler = ViewHandler::Instance()) {
    handler->Load(this);
  } else {
    Load();
  }
}

void UIViewBase::CloseOnStack() {
  auto* handler = ViewHandler::Instance();
  if (handler && handler->TopView() == this) {
    handler->Unload();
  } else {
    Unload();
  }
}

void UIViewBase::OnBack() {
  if (auto* handler = ViewHandler::Instance()) handler->Unload();
}

}  // namespace Game::UI
