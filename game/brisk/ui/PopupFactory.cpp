/*
 * Keeps shown popups on a stack whose top receives the back key. Activate pushes, while hiding and
 * popping are separate steps, so hidden popups can stay on the stack until DropHidden removes them
 * from the top.
 */
#include "game/brisk/ui/PopupFactory.h"

namespace BriskTools::UI {

void PopupFactory::Init() {
  Instance = this;
  // Init runs again after AddCustomPanels; the check avoids pushing an already active default
  // twice.
  if (defaultPopup && !defaultPopup->IsActive()) Activate(defaultPopup.Get());
}

void PopupFactory::Activate(PopupBase* popup) {
  if (!popup) return;
  popup->Activate();
  engine::Ptr<PopupBase> p = popup;
  Later([p] {
    if (p) p->OnShow();
  });
  screenStack.push_back(popup);
}

PopupBase* PopupFactory::CurrentPopup() const {
  return screenStack.empty() ? nullptr : screenStack.back().Get();
}

bool PopupFactory::DropHidden() {
  // Stops at the first active popup: with A shown under hidden B and C, only A remains.
  while (!screenStack.empty() && (!screenStack.back() || !screenStack.back()->IsActive()))
    screenStack.pop_back();
  return !screenStack.empty();
}

void PopupFactory::Hide(PopupBase* popup) {
  if (!popup) return;
  popup->Deactivate();
  engine::Ptr<PopupBase> p = popup;
  Later([p] {
    if (p) p->OnHide();
  });
}

PopupBase* PopupFactory::Deactivate(PopupBase* popup) {
  // With an empty stack the popup is returned without being hidden.
  if (screenStack.empty()) return popup;
  if (!DropHidden()) return nullptr;
  Hide(popup);
  return popup;
}

void PopupFactory::DeactivateTopPopup() {
  if (screenStack.empty()) return;
  engine::Ptr<PopupBase> top = screenStack.back();
  screenStack.pop_back();
  Hide(top.Get());
}

void PopupFactory::DeactivateAll() {
  for (const auto& panel : allPanels)
    if (panel && panel->Owner()->ActiveSelf()) panel->Owner()->SetActive(false);
}

void PopupFactory::Notify(engine::Key keyCode) {
  if (keyCode != engine::Key::Escape) return;
  if (PopupBase* popup = CurrentPopup()) popup->OnBackKeyPressed();
}

}  // namespace BriskTools::UI
