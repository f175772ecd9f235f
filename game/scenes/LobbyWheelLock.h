#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/ui/MiscPanelView.h"

namespace Game::Scenes {

// Tells the lobby's feature panel when the wheel locks, so its button counts down to the
// stored unlock time.
class LobbyWheelLock : public engine::Component {
 public:
  engine::Ptr<UI::MiscPanelView> panel;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnFreeSpinLocked();
};

}  // namespace Game::Scenes
