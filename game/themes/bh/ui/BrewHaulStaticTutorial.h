#pragma once
#include "game/ui/StaticTutorialView.h"

namespace engine {
class Button;
}

namespace Game::Slots::BrewHaul::Scripts::UI {

// BrewHaul's rules, opened by the control panel's info button; pages turn without a sound.
class BrewHaulStaticTutorial : public Game::UI::StaticTutorialView {
 public:
  engine::Button* closeButton = nullptr;

  void OpenSlide() override;
  // Closes the view on top of the stack, then this one.
  void OnClickBack() override;

 protected:
  void OnCreate() override;
  void OnDestroy() override;
};

}  // namespace Game::Slots::BrewHaul::Scripts::UI
