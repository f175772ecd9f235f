/*
 * Keeps the in-game menu's switches in step with the audio settings and turns its buttons into
 * actions. The view registers itself on creation and unregisters on destruction, while the button
 * and toggle listeners are attached at start, so the fields must be assigned before then. An unset
 * control is skipped.
 */
#include "game/slot_engine/TopHUDMenuView.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "game/frame/constants/UIViewType.h"
#include "game/slot_engine/GameTopPanelView.h"
#include "game/slot_engine/SlotAudio.h"
#include "game/slot_engine/SlotServices.h"
#include "game/ui/ViewHandler.h"

namespace Game::SlotEngine {

using GlobalConstants::UIViewType;

void TopHUDMenuView::OnCreate() {
  UIViewBase::OnCreate();
  if (auto* handler = UI::ViewHandler::Instance())
    handler->RegisterView(this, UIViewType::TopHUDMenu);
}

void TopHUDMenuView::OnDestroy() {
  if (auto* handler = UI::ViewHandler::Instance())
    handler->UnRegisterView(this, UIViewType::TopHUDMenu);
}

void TopHUDMenuView::OnStart() {
  engine::Ptr<TopHUDMenuView> self(this);
  const bool music = SlotServices::IsMusicOn();
  const bool sound = SlotServices::IsSoundOn();
  if (musicToggle) {
    // Shows the current state without notifying, so opening the menu does not write the setting
    // back.
    musicToggle->SetIsOnWithoutNotify(music);
    musicToggle->OnValueChanged().AddListener([self](bool on) {
      // The setting is passed on even if the view is gone; just the image needs it alive.
      SlotServices::SetMusic(on);
      if (self && self->musicToggleOffImage) self->musicToggleOffImage->SetActive(!on);
    });
  }
  // Outside the toggle's check, so the off image is right even without a toggle.
  if (musicToggleOffImage) musicToggleOffImage->SetActive(!music);
  if (sfxToggle) {
    sfxToggle->SetIsOnWithoutNotify(sound);
    sfxToggle->OnValueChanged().AddListener([self](bool on) {
      SlotServices::SetSound(on);
      if (self && self->sfxToggleOffImage) self->sfxToggleOffImage->SetActive(!on);
    });
  }
  if (sfxToggleOffImage) sfxToggleOffImage->SetActive(!sound);
  if (overlay) {
    overlay->OnClick().AddListener([self] {
      if (self) self->Close();
    });
  }
  if (shareButton) {
    shareButton->OnClick().AddListener([self] {
      // Closes the menu before opening the next view, so that it does not stay open beneath it.
      if (self) self->Close();
      SlotServices::OpenView(UIViewType::Share);
    });
  }
  if (exitButton) {
    exitButton->OnClick().AddListener([self] {
      if (self) self->Close();
      GameTopPanelView::GoHome();
    });
  }
}

void TopHUDMenuView::Close() {
  CloseOnStack();
}

}  // namespace Game::SlotEngine
