/*
 * Runs the intro from scene start to close: OnStart resets the parts, opens the view on the stack
 * and starts the tweens that swap the picture for the page. Closing goes through OnTap, which
 * starts CloseRoutine to wait out the fade, unload the view and start the base music. closing_
 * lets one close through until ResetView clears it.
 */
#include "game/themes/bh/ui/BHIntroView.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/slot_engine/CustomImageSpriteAnimator.h"
#include "game/slot_engine/ThemeAudio.h"
#include "game/themes/bh/BHSoundNames.h"

namespace Game::UI::SlotIntro::BrewHaul {

using engine::Tween;
using Game::BH::BHSoundNames;
using Game::SlotEngine::ThemeAudio;

engine::Tween::Handle BHIntroView::Fade(engine::CanvasGroup* group, float to, float seconds) {
  if (!group) return nullptr;
  return Tween::To([group] { return group->Alpha(); }, [group](float a) { group->SetAlpha(a); }, to,
                   seconds)
      ->SetTarget(group)
      ->SetLink(Owner());
}

void BHIntroView::OnStart() {
  ResetView();
  OpenOnStack();
  StartShow();
}

void BHIntroView::ResetView() {
  StopAllRoutines();
  closing_ = false;
  // Fade and the blink set these objects as their tweens' targets, so a leftover tween is found
  // here; it would go on writing alpha over the values set below. Unset parts are null and
  // skipped.
  for (const void* target : {static_cast<const void*>(_parentCanvasGroup),
                             static_cast<const void*>(initialViewCanvasGroup),
                             static_cast<const void*>(slotInfoCanvasGroup),
                             static_cast<const void*>(tapToContinueText)}) {
    if (target) engine::Tweens::Kill(target);
  }
  if (initialSpriteAnimator) initialSpriteAnimator->Stop();
  if (initialViewCanvasGroup) initialViewCanvasGroup->SetAlpha(1);
  if (_parentCanvasGroup) {
    _parentCanvasGroup->SetAlpha(0);
    // Undoes OnTap, which lets taps through while the screen fades.
    _parentCanvasGroup->SetBlocksRaycasts(true);
  }
  if (slotInfoCanvasGroup) {
    slotInfoCanvasGroup->SetAlpha(0);
    slotInfoCanvasGroup->SetInteractable(false);
  }
}

void BHIntroView::StartShow() {
  if (tapToContinueButton) {
    // Clears earlier listeners, so running StartShow again leaves one tap handler.
    tapToContinueButton->OnClick().RemoveAllListeners();
    tapToContinueButton->SetInteractable(true);
    engine::Ptr<BHIntroView> self(this);
    tapToContinueButton->OnClick().AddListener([self] {
      if (self) self->CloseOnStack();
    });
  }
  Fade(_parentCanvasGroup, 1, 1);
  if (initialSpriteAnimator) initialSpriteAnimator->Play(true);
  // The picture stays for 2 s, then fades out over 1 s while the page fades in, so the page turns
  // interactive 3 s in.
  if (auto fade = Fade(initialViewCanvasGroup, 0, 1)) fade->SetDelay(2);
  if (auto page = Fade(slotInfoCanvasGroup, 1, 1)) {
    engine::CanvasGroup* group = slotInfoCanvasGroup;
    page->SetDelay(2)->OnComplete([group] { group->SetInteractable(true); });
  }
  if (tapToContinueText) {
    engine::Text* label = tapToContinueText;
    label->SetAlpha(0.2f);
    // One loop takes 2 s, from 0.2 up to 1 and back; it ends at the alpha it began with, so the
    // repeat shows no jump.
    auto blink = Tween::Sequence();
    blink->Append(Tween::To([label] { return label->Alpha(); },
                            [label](float a) { label->SetAlpha(a); }, 1.0f, 1.0f));
    blink->Append(Tween::To([label] { return label->Alpha(); },
                            [label](float a) { label->SetAlpha(a); }, 0.2f, 1.0f));
    blink->SetLoops(-1)->SetTarget(label)->SetLink(Owner());
    blink_ = blink;
  }
}

// The tap and the back key both close the intro through the view stack.
void BHIntroView::Unload() {
  OnTap();
}

void BHIntroView::OnTap() {
  // Another tap or back key during the wait would start a second CloseRoutine.
  if (closing_) return;
  closing_ = true;
  if (tapToContinueButton) tapToContinueButton->SetInteractable(false);
  // Must stop first, or the blink and the settling tween would both write the label's alpha.
  if (blink_) blink_->Kill();
  if (tapToContinueText) {
    engine::Text* label = tapToContinueText;
    Tween::To([label] { return label->Alpha(); }, [label](float a) { label->SetAlpha(a); }, 0.2f,
              1.0f)
        ->SetTarget(label)
        ->SetLink(Owner());
  }
  // The screen fades out over the wait before it closes and lets taps through at once, so the
  // one tap is seen to work and the slot is playable straight away.
  if (_parentCanvasGroup) {
    _parentCanvasGroup->SetBlocksRaycasts(false);
    Fade(_parentCanvasGroup, 0, kCloseDelay);
  }
  ThemeAudio::PlayOneShot(BHSoundNames::kUI, "Login Announce", BHSoundNames::kGroup);
  StartRoutine(CloseRoutine());
}

engine::Routine BHIntroView::CloseRoutine() {
  co_await engine::WaitSeconds(kCloseDelay);
  if (initialSpriteAnimator) initialSpriteAnimator->Stop();
  // Qualified because a plain Unload() would run the override, which ends in OnTap and returns at
  // once with closing_ set, leaving the view open.
  UIViewBase::Unload();
  ThemeAudio::Play(BHSoundNames::kBGMusic, BHSoundNames::kBaseMusic, BHSoundNames::kMusicGroup);
  StopAllRoutines();
}

}  // namespace Game::UI::SlotIntro::BrewHaul
