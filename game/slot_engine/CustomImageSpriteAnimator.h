#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/Sprite.h"

namespace engine {
class Image;
}

namespace Game::SlotEngine {

// Frame-by-frame animation of the interface image on the same object.
class CustomImageSpriteAnimator : public engine::Component {
 public:
  std::vector<std::shared_ptr<const engine::Sprite>> animationSprites;
  float frameRate = 0.2f;  // seconds per frame
  bool playOnStart = true;
  bool isOnLoop = true;
  int currentFrame = 0;
  engine::Event<CustomImageSpriteAnimator*> Completed;
  bool IsCompleted = true;

  // Plays the frames from the current one; ignored while playing.
  void Play(bool isLoop);
  // Stops where it is.
  void Pause();
  // Stops, rewinds to the first frame and raises Completed.
  void Stop();

 protected:
  void OnStart() override;
  void OnDisable() override;

 private:
  engine::Routine Run();
  engine::Image* image_ = nullptr;
  engine::RoutineHandle routine_;
};

}  // namespace Game::SlotEngine
