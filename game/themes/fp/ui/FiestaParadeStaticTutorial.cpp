/*
 * Ties the rules slides to the view registry: the view registers itself under FPTutorial when
 * created and leaves on destruction, so the static Show can open it by type without holding a
 * pointer. Without a ViewHandler, Show does nothing.
 */
#include "game/themes/fp/ui/FiestaParadeStaticTutorial.h"

#include "game/ui/ViewHandler.h"

namespace Game::FP::UI {

using Game::UI::ViewHandler;
using GlobalConstants::UIViewType;

void FiestaParadeStaticTutorial::OnCreate() {
  StaticTutorialView::OnCreate();
  if (auto* views = ViewHandler::Instance()) views->RegisterView(this, UIViewType::FPTutorial);
}

void FiestaParadeStaticTutorial::OnDestroy() {
  if (auto* views = ViewHandler::Instance()) views->UnRegisterView(this, UIViewType::FPTutorial);
}

void FiestaParadeStaticTutorial::OpenSlide() {
  ShowSlide();
}

void FiestaParadeStaticTutorial::OnClickBack() {
  if (auto* views = ViewHandler::Instance()) views->Unload();
  Unload();
}

void FiestaParadeStaticTutorial::Show() {
  if (auto* views = ViewHandler::Instance()) views->Load(UIViewType::FPTutorial);
}

}  // namespace Game::FP::UI
