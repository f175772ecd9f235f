#include "game/themes/gk/ui/GrillKingSlotInfoView.h"

#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "game/slot_engine/ThemeAudio.h"

namespace Game::UI::SlotIntro::GrillKing {

using SlotEngine::ThemeAudio;

namespace {
constexpr const char* kBgMusic = "BG music source";
constexpr const char* kMusicStart = "BaseMusic";
}  // namespace

void GrillKingSlotInfoView::OnStart() {
  if (contentCanvasGroup) {
    contentCanvasGroup->SetAlpha(1);
    contentCanvasGroup->SetBlocksRaycasts(true);
  }
  HookTap();  // the button is set after the view was created
  OpenOnStack();
}

void GrillKingSlotInfoView::OnEnable() {
  HookTap();
}

void GrillKingSlotInfoView::HookTap() {
  if (!tapToContinueButton || tapHooked_) return;
  engine::Ptr<GrillKingSlotInfoView> self(this);
  tapToContinueButton->OnClick().AddListener([self] {
    if (self && self->IsActiveAndEnabled()) self->CloseOnStack();
  });
  tapHooked_ = true;
}

void GrillKingSlotInfoView::OnDisable() {
  if (tapToContinueButton) tapToContinueButton->OnClick().RemoveAllListeners();
  tapHooked_ = false;
  CancelInvoke(kMusicStart);
}

// The tap and the back key both close the page through the view stack.
void GrillKingSlotInfoView::Unload() {
  OnTapToContinue();
}

void GrillKingSlotInfoView::OnTapToContinue() {
  if (IsRunning(fade_)) return;
  // The page lets taps through while it fades: the slot answers as soon as it was tapped away.
  if (contentCanvasGroup) contentCanvasGroup->SetBlocksRaycasts(false);
  fade_ = StartRoutine(FadeOut());
  ThemeAudio::Play(kBgMusic, "GK Login Announce", "GK sounds");
}

engine::Routine GrillKingSlotInfoView::FadeOut() {
  float opacity = 1;
  while (opacity > 0) {
    opacity -= engine::Time::DeltaTime() / contentFadeTime;
    if (contentCanvasGroup) contentCanvasGroup->SetAlpha(opacity);
    co_await engine::NextFrame();
  }
  UIViewBase::Unload();
  Invoke(kMusicStart, kMusicDelay, [] { ThemeAudio::Play(kBgMusic, "Basic Reel Bg Music"); });
}

}  // namespace Game::UI::SlotIntro::GrillKing
