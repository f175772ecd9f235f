#pragma once
#include "game/ui/StaticTutorialView.h"

namespace Game::FP::UI {

// FiestaParade's rules slides: pages turn without a sound; the close button pops the view.
class FiestaParadeStaticTutorial : public Game::UI::StaticTutorialView {
 public:
  void OpenSlide() override;
  void OnClickBack() override;
  // Opens the rules through the view registry.
  static void Show();

 protected:
  void OnCreate() override;
  void OnDestroy() override;
};

}  // namespace Game::FP::UI
