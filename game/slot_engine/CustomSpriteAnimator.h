#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/Sprite.h"

namespace engine {
class SpriteRenderer;
}

namespace Game::SlotEngine {

// Frame-by-frame animation of the scene image on the same object.
class CustomSpriteAnimator : public engine::Component {
 public:
  std::vector<std::shared_ptr<const engine::Sprite>> animationSprites;
  float frameRate = 0.2f;  // seconds per frame
  bool playOnStart = true;
  bool isOnLoop = true;
  int currentFrame = 0;

  // Plays the frames after the current one; restarts when already playing.
  void Play(bool isLoop);
  // Stops where it is.
  void Pause();
  // Stops and clears the image.
  void Stop();

 protected:
  void OnCreate() override;
  void OnEnable() override;

 private:
  engine::Routine Run();
  engine::SpriteRenderer* renderer_ = nullptr;
  engine::RoutineHandle routine_;
};

}  // namespace Game::SlotEngine
