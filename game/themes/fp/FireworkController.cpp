#include "game/themes/fp/FireworkController.h"

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/ParticleEmitter.h"

namespace Game::FP {

void FireworkController::OnStart() {
  // The templates themselves are the first copy of each.
  for (engine::ParticleEmitter* t : fireworkTemplates) {
    pool_.push_back(t);
    for (int i = 1; i < poolCount; ++i) {
      engine::SceneObject* copy = engine::SceneObject::Create(
          t->Owner()->Name() + "_" + std::to_string(i), t->Owner()->Parent());
      auto* e = copy->AddComponent<engine::ParticleEmitter>();
      e->SetSettings(t->GetSettings());
      pool_.push_back(e);
    }
  }
  if (_isPlaying && IsActiveAndEnabled() && !IsRunning(loop_)) loop_ = StartRoutine(Loop());
}

void FireworkController::Play(bool shouldPlay) {
  _isPlaying = shouldPlay;
  if (shouldPlay && IsActiveAndEnabled() && !IsRunning(loop_)) loop_ = StartRoutine(Loop());
}

engine::ParticleEmitter* FireworkController::FirstFinished() const {
  for (engine::ParticleEmitter* e : pool_)
    if (e->ParticleCount() == 0) return e;
  return nullptr;
}

engine::Routine FireworkController::Loop() {
  while (_isPlaying) {
    engine::ParticleEmitter* firework = FirstFinished();
    if (!firework) {
      co_await engine::NextFrame();
      continue;
    }
    firework->Owner()->SetWorldPosition(
        {static_cast<float>(engine::Random::Range(static_cast<int>(edgeOffset),
                                                  static_cast<int>(width - edgeOffset))),
         static_cast<float>(engine::Random::Range(static_cast<int>(edgeOffset),
                                                  static_cast<int>(height - edgeOffset)))});
    co_await engine::WaitSeconds(animationDelay);
    if (_isPlaying) firework->Burst(60);
  }
}

}  // namespace Game::FP
