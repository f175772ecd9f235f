/*
 * Draws a cell's sprite and fades it, either at once or through a timed collect effect. A fade
 * that is not forced runs the start callback, then the effect, then the end callback, and a cell
 * that cannot run a routine takes a shortcut with the same two calls.
 */
#include "game/slot_engine/ReelIconView.h"

#include "engine/core/SceneObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Assets.h"
#include "engine/ui/Image.h"

namespace Game::SlotEngine {

void ReelIconView::SetIcon(const std::string& image) {
  if (!icon) return;
  if (!image.empty() && engine::Assets::HasSprite(image)) {
    icon->SetSprite(engine::Assets::LoadSprite(image));
  } else {
    // Clearing the sprite keeps the previous symbol from staying visible under a new code.
    icon->SetSprite(std::shared_ptr<const engine::Sprite>{});
  }
}

void ReelIconView::FadeIcon(engine::Color colour, bool isForced, std::function<void()> OnAnimated,
                            std::function<void()> OnAnimationStarted) {
  if (!icon) return;
  if (isForced) {
    icon->SetColor(colour);
    return;
  }
  if (OnAnimationStarted) OnAnimationStarted();
  if (IsActiveAndEnabled()) {
    StartRoutine(CollectEffect(colour, std::move(OnAnimated)));
  } else {
    // An inactive cell skips the effect but still reports its end, so a listener counting starts
    // and ends stays balanced.
    icon->SetColor(colour);
    if (OnAnimated) OnAnimated();
  }
}

engine::Routine ReelIconView::CollectEffect(engine::Color colour,
                                            std::function<void()> OnAnimated) {
  engine::SceneObject* target = icon->Owner();
  // The scale is noted before the pulse so that the cell can return to its own size, which need
  // not be 1.
  const engine::Vec2 rest = target->Scale();
  co_await engine::WaitSeconds(0.5);
  engine::Tween::Scale(target, 1.0f, 0.23f)->SetLoops(6, engine::LoopType::Yoyo);
  // Six pulses of 0.23 s take 1.38 s, and 0.6 s of rest follows. With the waits of 0.5 s before
  // and after, the end callback comes about 2.98 s after the start.
  co_await engine::WaitSeconds(6 * 0.23 + 0.6);
  engine::Tween::Scale(target, rest, 0.3f);
  engine::Image* image = icon;
  engine::Tween::To([image] { return image->GetColor(); },
                    [image](engine::Color c) { image->SetColor(c); }, colour, 0.5f)
      ->SetLink(image);
  co_await engine::WaitSeconds(0.5);
  if (OnAnimated) OnAnimated();
}

}  // namespace Game::SlotEngine
