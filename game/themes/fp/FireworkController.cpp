/*
 * Reuses a fixed pool of sprite animators to keep bursts going from a single coroutine. OnStart()
 * fills the pool, Play() sets the flag and starts the coroutine if none is running, and Loop()
 * picks a finished animator, moves it, waits, then shows and plays it. The flag _isPlaying is the
 * stop signal, which the coroutine reads at the top of each round and again after its delay.
 */
#include "game/themes/fp/FireworkController.h"

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/slot_engine/CustomImageSpriteAnimator.h"

namespace Game::FP {

using SlotEngine::CustomImageSpriteAnimator;

void FireworkController::OnStart() {
  for (CustomImageSpriteAnimator* t : fireworkTemplates) {
    pool_.push_back(t);
    const auto* rect = t->Owner()->GetComponent<engine::RectTransform>();
    // The template is itself a pool entry, so copies count from 1: poolCount 3 gives the template
    // plus "_1" and "_2".
    for (int i = 1; i < poolCount; ++i) {
      engine::SceneObject* copy = engine::RectTransform::CreateObject(
          t->Owner()->Name() + "_" + std::to_string(i), t->Owner()->Parent(), {0, 0},
          rect ? rect->Size() : engine::Vec2{400, 400});
      auto* image = copy->AddComponent<engine::Image>();
      image->SetRaycastTarget(false);
      image->SetAlpha(0);
      auto* anim = copy->AddComponent<CustomImageSpriteAnimator>();
      anim->animationSprites = t->animationSprites;
      anim->frameRate = t->frameRate;
      anim->playOnStart = false;
      pool_.push_back(anim);
    }
  }
  // Picks up a Play(true) that came before this point without starting a loop, for example while
  // the component was inactive.
  if (_isPlaying && IsActiveAndEnabled() && !IsRunning(loop_)) loop_ = StartRoutine(Loop());
}

void FireworkController::Play(bool shouldPlay) {
  _isPlaying = shouldPlay;
  if (!shouldPlay) {
    for (CustomImageSpriteAnimator* f : pool_)
      if (auto* image = f->GetComponent<engine::Image>()) image->SetAlpha(0);
  }
  // After a quick stop and restart the old loop may still be in its delay; it then simply carries
  // on, and no second loop starts.
  if (shouldPlay && IsActiveAndEnabled() && !IsRunning(loop_)) loop_ = StartRoutine(Loop());
}

CustomImageSpriteAnimator* FireworkController::FirstFinished() const {
  for (CustomImageSpriteAnimator* f : pool_)
    if (f->IsCompleted) return f;
  return nullptr;
}

engine::Routine FireworkController::Loop() {
  while (_isPlaying) {
    // Finished bursts leave the sky.
    for (CustomImageSpriteAnimator* f : pool_) {
      if (f->IsCompleted)
        if (auto* image = f->GetComponent<engine::Image>()) image->SetAlpha(0);
    }
    CustomImageSpriteAnimator* firework = FirstFinished();
    // With all animators busy, or an empty pool, the loop must yield a frame here, or it would
    // never give control back.
    if (!firework) {
      co_await engine::NextFrame();
      continue;
    }
    // Keeps bursts off the edges: with the defaults x is drawn between 160 and 1760, y between 160
    // and 920.
    const int margin = static_cast<int>(edgeOffset);
    firework->Owner()->SetWorldPosition(
        {static_cast<float>(engine::Random::Range(margin, static_cast<int>(width) - margin)),
         static_cast<float>(engine::Random::Range(margin, static_cast<int>(height) - margin))});
    co_await engine::WaitSeconds(animationDelay);
    // Play(false) may have come during the wait; without this test one more burst would appear
    // after the stop.
    if (!_isPlaying) break;
    if (auto* image = firework->GetComponent<engine::Image>()) image->SetAlpha(1);
    firework->Play(false);
  }
}

}  // namespace Game::FP
