/*
 * Connects the tutorial view to the view handler and to its close button. It registers on creation
 * and unregisters on destruction, and a click on the button goes through OnClickBack.
 */
#include "game/themes/bh/ui/BrewHaulStaticTutorial.h"

#include "engine/ui/Button.h"
#include "game/ui/ViewHandler.h"

namespace Game::Slots::BrewHaul::Scripts::UI {

using Game::GlobalConstants::UIViewType;
using Game::UI::ViewHandler;

void BrewHaulStaticTutorial::OnCreate() {
  StaticTutorialView::OnCreate();
  if (auto* handler = ViewHandler::Instance()) handler->RegisterView(this, UIViewType::BHTutorial);
  if (closeButton) {
    engine::Ptr<BrewHaulStaticTutorial> self(this);
    // The listener holds a checked pointer rather than a bare this, so it can test the view before
    // calling it.
    closeButton->OnClick().AddListener([self] {
      if (self) self->OnClickBack();
    });
  }
}

void BrewHaulStaticTutorial::OnDestroy() {
  if (auto* handler = ViewHandler::Instance())
    handler->UnRegisterView(this, UIViewType::BHTutorial);
}

void BrewHaulStaticTutorial::OpenSlide() {
  ShowSlide();
}

void BrewHaulStaticTutorial::OnClickBack() {
  if (auto* handler = ViewHandler::Instance()) handler->Unload();
  Unload();
}

}  // namespace Game::Slots::BrewHaul::Scripts::UI
