#pragma once
#include <functional>

#include "engine/tween/Tween.h"
#include "game/themes/bh/BHPopupBase.h"

namespace engine {
class Button;
class CanvasGroup;
class SceneObject;
class Text;
}  // namespace engine

namespace Game::BH {

// The end of a free-spin run: counts the run's total up and leads back to the base game.
class BHCongratulationPopup : public BHPopupBase {
 public:
  engine::Text* gcCountText = nullptr;
  engine::Button* backToGameButton = nullptr;
  engine::SceneObject* glowTransform = nullptr;
  engine::CanvasGroup* _canvasGroup = nullptr;
  std::function<void()> _backToGameAction;

  static constexpr float kFadeSeconds = 1;
  static constexpr float kCountSeconds = 3;
  static constexpr float kGlowTurnSeconds = 5;

  void ShowPopup(const std::vector<std::string>& texts,
                 const std::vector<std::function<void()>>& actions) override;
  // The back button: the action once, then the popup fades out.
  void HidePopup() override;

 protected:
  void OnCreate() override;

 private:
  engine::Tween::Handle count_, glow_, fade_;
};

}  // namespace Game::BH
