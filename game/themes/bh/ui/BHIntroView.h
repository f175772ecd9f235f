#pragma once
#include "engine/tween/Tween.h"
#include "game/ui/UIViewBase.h"

namespace engine {
class Button;
class CanvasGroup;
class Text;
}  // namespace engine

namespace Game::SlotEngine {
class CustomImageSpriteAnimator;
}

namespace Game::UI::SlotIntro::BrewHaul {

// BrewHaul's intro: its picture, then the slot's information page, until the player taps; the
// base music starts when it closes. It opens itself on the view stack when the scene starts.
class BHIntroView : public UIViewBase {
 public:
  engine::CanvasGroup* _parentCanvasGroup = nullptr;
  engine::CanvasGroup* initialViewCanvasGroup = nullptr;
  engine::CanvasGroup* slotInfoCanvasGroup = nullptr;
  engine::Text* tapToContinueText = nullptr;
  engine::Button* tapToContinueButton = nullptr;
  SlotEngine::CustomImageSpriteAnimator* initialSpriteAnimator = nullptr;

  static constexpr float kCloseDelay = 3;

  // The tap: the label settles, the announce plays and the view closes 3 s later.
  void OnTap();
  // Closes as the tap does.
  void Unload() override;

 protected:
  void OnStart() override;

 private:
  void ResetView();
  void StartShow();
  engine::Routine CloseRoutine();
  engine::Tween::Handle Fade(engine::CanvasGroup* group, float to, float seconds);
  bool closing_ = false;

  engine::Tween::Handle blink_;
};

}  // namespace Game::UI::SlotIntro::BrewHaul
