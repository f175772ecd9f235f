/*
 * Swaps two display objects by sliding one up off the screen and the other down into its rest
 * position. The rest positions are read once in OnStart, so OnStart must run before the first
 * slide moves anything.
 */
#include "game/themes/bh/BHHudAnimator.h"

#include "engine/core/SceneObject.h"
#include "engine/tween/Tween.h"

namespace Game::BH {

using engine::SceneObject;
using engine::Tween;

namespace {
constexpr float kOffscreen = -260;  // above the screen, in design pixels
}

void BHHudAnimator::OnStart() {
  if (baseHud) basePosition_ = baseHud->Position();
  if (freeSpinHud) freePosition_ = freeSpinHud->Position();
}

void BHHudAnimator::ShowFreeSpinHud() {
  Slide(freeSpinHud, baseHud);
}

void BHHudAnimator::ShowBaseHud() {
  Slide(baseHud, freeSpinHud);
}

void BHHudAnimator::Slide(SceneObject* in, SceneObject* out) {
  if (out) {
    engine::Ptr<SceneObject> o(out);
    Tween::LocalMove(out, {out->Position().x, kOffscreen}, slideSeconds)
        ->SetEase(engine::Ease::InBack)
        ->OnComplete([o] {
          if (o) o->SetActive(false);
        });
  }
  if (in) {
    const engine::Vec2 home = in == baseHud ? basePosition_ : freePosition_;
    in->SetActive(true);
    in->SetPosition({home.x, kOffscreen});
    Tween::LocalMove(in, home, slideSeconds)
        ->SetEase(engine::Ease::OutBack)
        ->SetDelay(slideSeconds);
  }
}

}  // namespace Game::BH
