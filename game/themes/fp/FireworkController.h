#pragma once
#include <vector>

#include "engine/core/Component.h"

namespace Game::SlotEngine {
class CustomImageSpriteAnimator;
}

namespace Game::FP {

// Fireworks over the free-spin scenery: a pool of copies of each template, each burst in turn
// at a random screen point while playing.
class FireworkController : public engine::Component {
 public:
  std::vector<SlotEngine::CustomImageSpriteAnimator*> fireworkTemplates;
  int poolCount = 1;
  float edgeOffset = 160;
  float animationDelay = 0.6f;
  float width = 1920;
  float height = 1080;

  void Play(bool shouldPlay);
  bool IsPlaying() const { return _isPlaying; }
  const std::vector<SlotEngine::CustomImageSpriteAnimator*>& Pool() const { return pool_; }

 protected:
  void OnStart() override;

 private:
  engine::Routine Loop();
  SlotEngine::CustomImageSpriteAnimator* FirstFinished() const;

  bool _isPlaying = false;
  std::vector<SlotEngine::CustomImageSpriteAnimator*> pool_;
  engine::RoutineHandle loop_;
};

}  // namespace Game::FP
