/*
 * Adds sounds, a close button and registration with ViewHandler to the rules slides. Load, Unload
 * and OpenSlide each let the base class do its work first and then play their own sound; OnCreate
 * and OnDestroy register and unregister under the same view type.
 */
#include "game/themes/gk/ui/GrillKingStaticTutorial.h"

#include "engine/ui/Button.h"
#include "game/slot_engine/ThemeAudio.h"
#include "game/ui/ViewHandler.h"

namespace Game::UI {

using GlobalConstants::UIViewType;
using SlotEngine::ThemeAudio;

void GrillKingStaticTutorial::OnCreate() {
  StaticTutorialView::OnCreate();
  if (auto* views = ViewHandler::Instance()) views->RegisterView(this, UIViewType::GKTutorial);
}

void GrillKingStaticTutorial::OnDestroy() {
  if (auto* views = ViewHandler::Instance()) views->UnRegisterView(this, UIViewType::GKTutorial);
}

void GrillKingStaticTutorial::OnStart() {
  StaticTutorialView::OnStart();
  if (!closeButton) return;
  engine::Ptr<GrillKingStaticTutorial> self(this);
  // The pointer is tested at click time, so a click after the view is gone does nothing.
  closeButton->OnClick().AddListener([self] {
    if (self) self->OnClickBack();
  });
}

void GrillKingStaticTutorial::Load() {
  StaticTutorialView::Load();
  ThemeAudio::PlayOneShot("UI sound source", "Tutorial Open");
}

void GrillKingStaticTutorial::Unload() {
  StaticTutorialView::Unload();
  ThemeAudio::PlayOneShot("UI sound source", "Tutorial Close");
}

void GrillKingStaticTutorial::OpenSlide() {
  ShowSlide();
  ThemeAudio::PlayOneShot("UI sound source", "Tutorial SlideChange");
}

// Goes through Unload, so the close button also plays the closing sound.
void GrillKingStaticTutorial::OnClickBack() { Unload(); }

}  // namespace Game::UI
