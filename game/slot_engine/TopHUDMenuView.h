#pragma once
#include "game/ui/UIViewBase.h"

namespace engine {
class Button;
class SceneObject;
class Toggle;
}  // namespace engine

namespace Game::SlotEngine {

// The slot's drop-down menu (view TopHUDMenu): music, sound, share, exit.
class TopHUDMenuView : public UI::UIViewBase {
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
  void OnCreate() override;
  void OnDestroy() override;
  void OnStart() override;
};

}  // namespace Game::SlotEngine
