/*
 * Looks up a popup by type, shows the overlay with it and passes the end of the show back to the
 * caller. OpenPopup wraps `onComplete` in one closure that the popup and the no-popup path both
 * use, so the overlay is switched off either way.
 */
#include "game/themes/gk/GrillKingPopUpHandler.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "game/slot_engine/ControlPanelView.h"
#include "game/themes/gk/GKSpinPopUpBase.h"

namespace Game::GK {

namespace {
void DisableControls() {
  if (auto* panel = SlotEngine::ControlPanelView::Instance()) panel->DisableAllControlls();
}
}  // namespace

GKSpinPopUpBase* GrillKingPopUpHandler::Find(GrillKingPopUpType type) const {
  for (const GKPopUp& p : gKPopUps) {
    if (p.type == type) return p.popUp;
  }
  return nullptr;
}

void GrillKingPopUpHandler::OpenPopup(GrillKingPopUpType type, std::function<void()> onComplete,
                                      int64_t coins) {
  if (overLay) overLay->Owner()->SetActive(true);
  DisableControls();
  engine::Ptr<GrillKingPopUpHandler> self(this);
  // Tests `self` because the handler may be gone when the popup ends; `onComplete` still runs
  // then.
  auto close = [self, onComplete] {
    DisableControls();
    if (self && self->overLay) self->overLay->Owner()->SetActive(false);
    if (onComplete) onComplete();
  };
  GKSpinPopUpBase* popup = Find(type);
  if (!popup) {
    close();
    return;
  }
  popup->AnimatePopUp(close, coins);
}

}  // namespace Game::GK
