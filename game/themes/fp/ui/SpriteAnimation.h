#pragma once
#include "game/themes/fp/ui/FrameAnimation.h"

namespace engine {
class SpriteRenderer;
}

namespace Game::FP::UI {

// Frame-by-frame pictures on a scene sprite (the renderer on its own object).
class SpriteAnimation : public FrameAnimation {
 protected:
  void OnCreate() override;
  void ShowFrame(const std::shared_ptr<const engine::Sprite>& frame) override;

 private:
  engine::SpriteRenderer* target_ = nullptr;
};

}  // namespace Game::FP::UI
