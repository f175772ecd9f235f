/*
 * Drives the alpha of several sprites with one tween each and switches the owner object on before
 * fading in and off after fading out. Whichever of OnCreate and Show runs first makes the sprites
 * transparent, and prepared_ keeps the other from repeating it.
 */
#include "game/ui/utility/FadeinOutSpriteRendrer.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/tween/Tween.h"

namespace Game::Utility {

void FadeinOutSpriteRendrer::OnCreate() {
  if (prepared_) return;  // Show() came first and did it
  prepared_ = true;
  for (auto& s : sprites)
    if (s) s->SetAlpha(0);
  Owner()->SetActive(false);
}

void FadeinOutSpriteRendrer::Show() {
  if (!prepared_) {
    // Set before the object is activated, so that an OnCreate running after this returns early
    // instead of switching the object off again.
    prepared_ = true;
    for (auto& s : sprites)
      if (s) s->SetAlpha(0);
  }
  Owner()->SetActive(true);
  FadeTo(1);
}

void FadeinOutSpriteRendrer::Hide() {
  FadeTo(0);
  // Delayed calls outlive disabling, so the hide step comes even after a Show meanwhile.
  const double wait = std::floor(duration * 1000.0) / 1000.0;
  engine::Ptr<engine::SceneObject> owner = Owner();
  // The wait is cut to whole milliseconds: a duration of 0.1239 gives 0.123.
  Invoke("Hide", wait, [owner] {
    if (owner) owner->SetActive(false);
  });
}

void FadeinOutSpriteRendrer::FadeTo(float alpha) {
  for (auto& s : sprites) {
    if (!s) continue;
    // Ends a fade still running on this sprite, so two tweens never pull its alpha in opposite
    // directions.
    engine::Tweens::Kill(s.Get());
    engine::Ptr<engine::SpriteRenderer> sprite = s;
    engine::Tween::To([sprite] { return sprite ? sprite->Alpha() : 0.f; },
                      [sprite](float a) {
                        if (sprite) sprite->SetAlpha(a);
                      },
                      alpha, duration)
        ->SetTarget(sprite.Get())
        ->SetLink(sprite.Get());
  }
}

}  // namespace Game::Utility
