/*
 * Plays the prize wheel's entrance, rim lights and exit as tweens. The entrances are started from
 * outside, while the lights' change of pace and the exit follow the wheel's static start and end
 * events, heard between enabling and disabling. When the wheel has slid in, the slow lights begin;
 * a spin start switches them to the chase, and a spin end switches them back and sends rows, panel
 * and wheel away. The end of the wheel's exit opens the win panel in the view. Handles are kept
 * until disabling, which kills those tweens.
 */
#include "game/progression/SpinWheelAnima.h"

#include "engine/core/SceneObject.h"
#include "engine/tween/Sequence.h"
#include "game/progression/SpinTheWheelView.h"
#include "game/progression/wheel/FortuneWheel.h"

namespace Game::Modules::SpinWheel {

using BriskPackage::FortuneWheel::FortuneWheel;
using engine::Ease;
using engine::Tween;

void SpinWheelAnima::OnEnable() {
  FortuneWheel::OnSpinStartEvent.Add(this, &SpinWheelAnima::OnSpinStart);
  FortuneWheel::OnSpinEndEvent.Add(this, &SpinWheelAnima::OnSpinEnd);
}

void SpinWheelAnima::OnDisable() {
  FortuneWheel::OnSpinStartEvent.Remove(this, &SpinWheelAnima::OnSpinStart);
  FortuneWheel::OnSpinEndEvent.Remove(this, &SpinWheelAnima::OnSpinEnd);
  KillAll();
}

// The pointer bobs between its resting height and 10 pixels up, for as long as it lives.
void SpinWheelAnima::OnStart() {
  if (!indicatorIcon) return;
  const engine::Vec2 rest = indicatorIcon->Position();
  // Subtracting from y moves up. From a rest at y 200 the pointer swings to 190 and back, half a
  // second each way. The handle is not kept, so KillAll leaves this tween alone.
  Tween::LocalMove(indicatorIcon.Get(), {rest.x, rest.y - 10}, 0.5f)
      ->SetEase(Ease::InOutCubic)
      ->SetLoops(-1, engine::LoopType::Yoyo);
}

void SpinWheelAnima::KillAll() {
  // Finished tweens stay in the list until this point, since nothing else removes them.
  for (auto& t : tweens_)
    if (t) t->Kill();
  tweens_.clear();
  if (lights_) lights_->Kill();
  lights_.reset();
}

void SpinWheelAnima::StartBlocksAnimation() {
  if (rewardElementParent) rewardElementParent->SetAlpha(1);
  for (size_t k = 0; k < element.size(); ++k) {
    BounceBlocksAnimationData& block = element[k];
    if (!block.rect) continue;
    block.rect->SetPosition(block.startPosition);
    auto* group = block.rect->GetComponent<engine::CanvasGroup>();
    // The fade needs a group of the block's own. Its alpha is zeroed now so that the block stays
    // hidden while it waits its turn.
    if (!group) group = block.rect->AddComponent<engine::CanvasGroup>();
    group->SetAlpha(0);
    const float kf = static_cast<float>(k);
    auto seq = Tween::Sequence();
    // Blocks start one after another: with a delay of 0.2, moves begin at 0.2, 0.6 and 1.0
    // seconds, and the fades below one delay later, at 0.4, 0.8 and 1.2.
    seq->AppendInterval(delay * (2 * kf + 1));
    seq->Append(Tween::LocalMove(block.rect.Get(), block.secondPosition, moveDuration)
                    ->SetEase(Ease::Linear));
    seq->Append(Tween::LocalMove(block.rect.Get(), block.finalPosition, returnDuration)
                    ->SetEase(Ease::Linear));
    seq->SetLink(block.rect.Get());
    tweens_.push_back(seq);
    engine::Ptr<engine::CanvasGroup> fade = group;
    tweens_.push_back(Tween::To([fade] { return fade ? fade->Alpha() : 1.0f; },
                                [fade](float a) {
                                  if (fade) fade->SetAlpha(a);
                                },
                                1.0f, fadeDuration)
                          ->SetDelay(delay * (2 * kf + 2))
                          ->SetEase(Ease::InOutQuad)
                          ->SetLink(block.rect.Get()));
  }
}

void SpinWheelAnima::StartWheelAnimation() {
  if (!wheel) return;
  if (wheelElementParent) wheelElementParent->SetAlpha(1);
  wheel->SetPosition(wheelStartPosition);
  engine::Ptr<SpinWheelAnima> self = this;
  auto seq = Tween::Sequence();
  seq->Append(Tween::LocalMove(wheel.Get(), wheelSecondPosition, wheelMoveDuration));
  seq->Append(Tween::LocalMove(wheel.Get(), wheelFinalPosition, wheelReturnDuration));
  // Runs after both slides, 2.5 seconds in with the default durations.
  seq->AppendCallback([self] {
    if (self) self->StartLights(false);
  });
  seq->SetLink(wheel.Get());
  tweens_.push_back(seq);
}

// Running lights: while the wheel waits every other bulb is lit in turn; while it spins they
// chase round the rim.
void SpinWheelAnima::StartLights(bool ending) {
  // Replaces whichever pattern was running, so two never drive the bulbs at once. Despite its
  // name, `ending` is true while the wheel spins.
  if (lights_) lights_->Kill();
  if (bulbList.empty()) return;
  engine::Ptr<SpinWheelAnima> self = this;
  // A single call that schedules the next one from inside itself. With the defaults a step takes
  // 0.5 seconds while waiting and 0.07 while spinning.
  lights_ =
      Tween::DelayedCall(ending ? bulbStartDelay + 0.06f : bulbLightDelay + 0.3f, [self, ending] {
        if (!self) return;
        ++self->bulbStep_;
        const size_t n = self->bulbList.size();
        for (size_t i = 0; i < n; ++i) {
          // At step 1 the waiting pattern lights bulbs 1, 3, 5 and the spinning one 3, 7, 11; at
          // step 2 the latter lights 2, 6, 10, so the chase moves back one bulb per step.
          const bool on = ending ? (i + self->bulbStep_) % 4 == 0 : (i + self->bulbStep_) % 2 == 0;
          if (self->bulbList[i]) self->bulbList[i]->SetSprite(on ? self->bulbOn : self->bulbOff);
        }
        self->StartLights(ending);
      });
  lights_->SetLink(Owner());
}

void SpinWheelAnima::OnSpinStart() {
  StartLights(true);
}

void SpinWheelAnima::OnSpinEnd(const BriskPackage::FortuneWheel::WheelPiece&) {
  StartLights(false);
  // The entrance's path in reverse, but without the stagger: the rows leave together.
  for (BounceBlocksAnimationData& block : element) {
    if (!block.rect) continue;
    block.rect->SetPosition(block.finalPosition);
    auto seq = Tween::Sequence();
    seq->Append(Tween::LocalMove(block.rect.Get(), block.secondPosition, moveDuration));
    seq->Append(Tween::LocalMove(block.rect.Get(), block.startPosition, returnDuration));
    seq->SetLink(block.rect.Get());
    tweens_.push_back(seq);
  }
  // The list's panel leaves with its rows: an empty frame would stay behind the win panel.
  if (rewardElementParent) {
    engine::Ptr<engine::CanvasGroup> panel = rewardElementParent;
    // Lasts exactly as long as the rows' two moves, so panel and rows are gone at the same moment.
    // StartBlocksAnimation sets the alpha back to 1.
    tweens_.push_back(Tween::To([panel] { return panel ? panel->Alpha() : 0.0f; },
                                [panel](float a) {
                                  if (panel) panel->SetAlpha(a);
                                },
                                0.0f, moveDuration + returnDuration)
                          ->SetLink(Owner()));
  }
  // Without a wheel there is no exit whose end could open the panel, so it opens at once.
  if (!wheel) {
    if (spinTheWheelView) spinTheWheelView->ShowWinPanel();
    return;
  }
  engine::Ptr<SpinWheelAnima> self = this;
  wheel->SetPosition(wheelFinalPosition);
  auto seq = Tween::Sequence();
  seq->Append(Tween::LocalMove(wheel.Get(), wheelSecondPosition, wheelMoveDuration));
  seq->Append(Tween::LocalMove(wheel.Get(), wheelStartPosition, wheelReturnDuration));
  seq->AppendCallback([self] {
    if (self && self->spinTheWheelView) self->spinTheWheelView->ShowWinPanel();
  });
  seq->SetLink(wheel.Get());
  tweens_.push_back(seq);
}

}  // namespace Game::Modules::SpinWheel
