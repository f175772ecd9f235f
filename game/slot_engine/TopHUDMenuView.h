#pragma once
#include "engine/core/Component.h"

namespace engine {
class Button;
class SceneObject;
class Toggle;
}  // namespace engine

namespace Game::SlotEngine {

// The slot's drop-down menu (view TopHUDMenu): music, sound, share, exit.
class TopHUDMenuView : public engine::Component {
 public:
  engine::Button* overlay = nullptr;
  engine::Toggle* musicToggle = nullptr;
  engine::SceneObject* musicToggleOffImage = nullptr;
  engine::Toggle* sfxToggle = nullptr;
  engine::SceneObject* sfxToggleOffImage = nullptr;
  engine::Button* shareButton = nullptr;
  engine::Button* exitButton = nullptr;

  // Closes the menu.
  void Close();

 protected:
  void OnStart() override;
};

}  // namespace Game::SlotEngine
