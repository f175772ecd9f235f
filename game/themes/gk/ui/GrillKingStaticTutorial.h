#pragma once
#include "game/ui/StaticTutorialView.h"

namespace Game::UI {

// GrillKing's rules slides: they sound when they open, turn a page and close; the close button
// hides them without taking them off the view stack.
class GrillKingStaticTutorial : public StaticTutorialView {
 public:
  void Load() override;
  void Unload() override;
  void OnClickBack() override;
  // The base's page turn, its sound announced like the theme's other sounds.
  void OpenSlide() override;

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;

 public:
  engine::Button* closeButton = nullptr;
};

}  // namespace Game::UI
