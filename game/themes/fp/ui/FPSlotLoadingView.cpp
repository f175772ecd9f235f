/*
 * Fills a progress bar with a tween and starts the scene load from the tween's updates. The view
 * registers with the view handler when created and unregisters when destroyed; in between, Load()
 * resets the bar and starts the fill, and Step() runs on each update. The flag _isCancelAvailable
 * decides whether the view may still be closed.
 */
#include "game/themes/fp/ui/FPSlotLoadingView.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/frame/SceneNamesConstants.h"
#include "game/themes/common/ThemeLoadingBar.h"
#include "game/ui/ViewHandler.h"

namespace Game::FP::UI::Intro {

using Game::UI::ViewHandler;
using GlobalConstants::UIViewType;

void FPSlotLoadingView::OnCreate() {
  UIViewBase::OnCreate();
  if (auto* views = ViewHandler::Instance()) views->RegisterView(this, UIViewType::FPLoading);
}

void FPSlotLoadingView::OnDestroy() {
  // The tween is linked to the bar image, not to this view, yet its update calls Step() on the
  // view, so it has to end here.
  if (fill_) fill_->Kill();
  if (auto* views = ViewHandler::Instance()) views->UnRegisterView(this, UIViewType::FPLoading);
}

void FPSlotLoadingView::OnStart() {
  if (!homeButton) return;
  engine::Ptr<FPSlotLoadingView> self(this);
  homeButton->OnClick().AddListener([self] {
    if (self) self->StopLoading();
  });
}

// Built afresh from the public fields on each call, so nothing stored in the struct itself lasts
// until the next one.
Game::UI::LoadingBarProgress FPSlotLoadingView::Bar() const {
  Game::UI::LoadingBarProgress bar;
  bar.loaderFillImage = loaderFillImage;
  bar.label = progressText;
  bar.glowTransform = glowTransform;
  bar.glowOffset = glowOffset;
  bar.homeButton = homeButton;
  return bar;
}

void FPSlotLoadingView::Load() {
  UIViewBase::Load();
  // On reopening, a fill left from before would write to the same bar as the new one.
  if (fill_) fill_->Kill();
  Bar().Reset(false);
  _isCancelAvailable = true;
  if (homeButton) homeButton->SetInteractable(true);
  if (!loaderFillImage) return;
  engine::Image* bar = loaderFillImage;
  fill_ = engine::Tween::To([bar] { return bar->FillAmount(); },
                            [bar](float f) { bar->SetFillAmount(f); }, 1.0f, kFillSeconds)
              ->SetLink(bar)
              ->OnUpdate([this] { Step(); });
}

void FPSlotLoadingView::Step() {
  // Until the bar reports that it is time to load, an update ends here.
  if (!Bar().Step(_isCancelAvailable)) return;
  Themes::ThemeLoadingBar::StartSceneLoad(*this,
                                          GlobalConstants::SceneNamesConstants::FIESTA_PARADE);
}

void FPSlotLoadingView::Unload() {
  // Once cancelling is off, a request to close is ignored and the fill goes on.
  if (!_isCancelAvailable) return;
  if (fill_) fill_->Kill();
  UIViewBase::Unload();
}

void FPSlotLoadingView::StopLoading() {
  if (auto* views = ViewHandler::Instance()) views->Unload();
}

}  // namespace Game::FP::UI::Intro
