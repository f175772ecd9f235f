/*
 * Ties this view's entry in the view handler to the object's lifetime, and skips that step when no
 * handler instance exists.
 */
#include "game/ui/PopupView.h"

#include "game/ui/ViewHandler.h"

namespace Game::UI {

void PopupView::OnCreate() {
  UIViewBase::OnCreate();
  if (auto* handler = ViewHandler::Instance())
    handler->RegisterView(this, GlobalConstants::UIViewType::GenricPopup);
}

void PopupView::OnDestroy() {
  if (auto* handler = ViewHandler::Instance())
    handler->UnRegisterView(this, GlobalConstants::UIViewType::GenricPopup);
}

}  // namespace Game::UI
