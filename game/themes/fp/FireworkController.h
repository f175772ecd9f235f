#pragma once
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class ParticleEmitter;
class SceneObject;
}  // namespace engine

namespace Game::FP {

// Fireworks over the free-spin scenery: a pool of copies of each template burst one after
// another at random screen points while playing.
class FireworkController : public engine::Component {
 public:
  std::vector<engine::ParticleEmitter*> fireworkTemplates;
  int poolCount = 1;
  float edgeOffset = 160;
  float animationDelay = 0.6f;
  float width = 1920;
  float height = 1080;

  void Play(bool shouldPlay);
  bool IsPlaying() const { return _isPlaying; }
  const std::vector<engine::ParticleEmitter*>& Pool() const { return pool_; }

 protected:
  void OnStart() override;

 private:
  engine::Routine Loop();
  engine::ParticleEmitter* FirstFinished() const;

  bool _isPlaying = false;
  std::vector<engine::ParticleEmitter*> pool_;
  engine::RoutineHandle loop_;
};

}  // namespace Game::FP
