/*
 * Greets the player with an animated page, then hands over to the base music. OnStart binds the
 * controls and picks one of three courses: a run to be resumed leaves everything alone, a stored
 * "do not show again" starts only the music, and otherwise the view opens on the stack. Closing
 * has two steps: Unload starts the button's growth through OnContinue, and Close hides the view
 * once that tween completes.
 */
#include "game/themes/fp/ui/FPIntroView.h"

#include "engine/core/SceneObject.h"
#include "engine/platform/Preferences.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"
#include "game/frame/constants/PlayerPrefsConstants.h"
#include "game/slot_engine/CustomImageSpriteAnimator.h"
#include "game/slot_engine/ThemeAudio.h"
#include "game/themes/fp/FPSlotGame.h"

namespace Game::FP::UI::Intro {

using FP::FPSlotGame;
using GlobalConstants::PlayerPrefsConstants;
using SlotEngine::ThemeAudio;

namespace {
void StartBaseMusic() {
  ThemeAudio::Play("BG music source", "FP BaseSpinMusic Loop", "FP music");
}
}  // namespace

void FPIntroView::OnStart() {
  engine::Ptr<FPIntroView> self(this);
  if (doNotShowAgainToggle) {
    doNotShowAgainToggle->OnValueChanged().AddListener([](bool on) {
      // The choice is saved at each change, so it counts however the intro closes. Unticking
      // stores 0, and the test for exactly 1 in OnStart then lets the intro show again.
      engine::Preferences::SetInt(PlayerPrefsConstants::FP_INTRO_DO_NOT_ShOW, on ? 1 : 0);
      engine::Preferences::Save();
    });
  }
  if (continueButton) {
    continueButton->OnClick().AddListener([self] {
      if (self) self->CloseOnStack();
    });
  }
  // A run in play resumes at once, with its own music; the intro would stand in its way.
  const auto* game = dynamic_cast<const FPSlotGame*>(SlotEngine::BaseSlotGame::Instance());
  if (game && game->ResumesRunOnEntry()) return;
  if (engine::Preferences::GetInt(PlayerPrefsConstants::FP_INTRO_DO_NOT_ShOW) == 1) {
    StartBaseMusic();
    return;
  }
  OpenOnStack();
  ThemeAudio::PlayOneShot("UI sound source", "Login Announce", "FP sounds");
}

// Continue and the back key both close the intro through the view stack.
void FPIntroView::Unload() {
  OnContinue();
}

void FPIntroView::Load() {
  UIViewBase::Load();
  shown_ = true;
  closing_ = false;
  for (auto* a : customImageSpriteAnimators)
    if (a) a->Play(true);
  for (engine::SceneObject* frame : selectionFrameImages) {
    if (!frame) continue;
    auto pulse = engine::Tween::Sequence();
    pulse->Append(engine::Tween::Scale(frame, 1.05f, 0.2f))
        ->Append(engine::Tween::Scale(frame, 1.0f, 0.2f))
        ->SetLoops(-1)
        ->SetLink(frame);
    // Kept so that Close can end them, as the loops are endless; one turn takes 0.4 s.
    pulses_.push_back(pulse);
  }
}

void FPIntroView::OnContinue() {
  // A second press or back key during the 0.25 s growth finds closing_ set and is ignored.
  if (!shown_ || closing_ || !continueButton) return;
  closing_ = true;
  engine::SceneObject* button = continueButton->Owner();
  if (auto* image = button->GetComponent<engine::Image>()) image->SetSprite(buttonBlueSprite);
  engine::Ptr<FPIntroView> self(this);
  engine::Tween::Scale(button, 1.5f, 0.25f)->SetLink(button)->OnComplete([self] {
    if (self) self->Close();
  });
}

void FPIntroView::Close() {
  // The base Unload is called here and not in the Unload override, or the view would close before
  // the button's growth has played.
  UIViewBase::Unload();
  shown_ = false;
  for (auto* a : customImageSpriteAnimators)
    if (a) a->Stop();
  for (auto& pulse : pulses_)
    if (pulse) pulse->Kill();
  pulses_.clear();
  StartBaseMusic();
}

}  // namespace Game::FP::UI::Intro
