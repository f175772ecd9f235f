#pragma once
#include <string>
#include <vector>

#include "engine/tween/Tween.h"
#include "game/ui/UIViewBase.h"

namespace engine {
class Button;
class SceneObject;
class Toggle;
}  // namespace engine

namespace Game::SlotEngine {
class CustomImageSpriteAnimator;
}

namespace Game::FP::UI::Intro {

// FiestaParade's intro, shown when the scene starts unless the player ticked "do not show
// again"; the base music starts when it closes (or at once when it is skipped).
class FPIntroView : public Game::UI::UIViewBase {
 public:
  engine::Button* continueButton = nullptr;
  std::string buttonBlueSprite = "fp/button_continue_blue";
  engine::Toggle* doNotShowAgainToggle = nullptr;
  std::vector<SlotEngine::CustomImageSpriteAnimator*> customImageSpriteAnimators;
  std::vector<engine::SceneObject*> selectionFrameImages;

  void Load() override;
  // Starts the closing (as Continue does); the view hides when it has played.
  void Unload() override;
  bool Shown() const { return shown_; }

 protected:
  void OnStart() override;

 private:
  void OnContinue();
  void Close();

  std::vector<engine::Tween::Handle> pulses_;
  bool shown_ = false;
  bool closing_ = false;
};

}  // namespace Game::FP::UI::Intro
