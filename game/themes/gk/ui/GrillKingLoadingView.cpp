/*
 * Fills a loading bar and then starts loading the GrillKing scene, unless the player leaves first.
 * Load resets the bar and starts the fill routine, whose callback starts the scene load; Unload
 * stops that routine while cancelling is still allowed. The view registers with ViewHandler when
 * created and unregisters when destroyed, under the same view type.
 */
#include "game/themes/gk/ui/GrillKingLoadingView.h"

#include "engine/ui/Button.h"
#include "game/frame/SceneNamesConstants.h"
#include "game/themes/common/ThemeLoadingBar.h"
#include "game/ui/ViewHandler.h"

namespace Game::UI::SlotIntro::GrillKing {

using GlobalConstants::UIViewType;

void GrillKingLoadingView::OnCreate() {
  UIViewBase::OnCreate();
  if (auto* views = ViewHandler::Instance()) views->RegisterView(this, UIViewType::GrillKingLoading);
}

void GrillKingLoadingView::OnDestroy() {
  if (auto* views = ViewHandler::Instance()) views->UnRegisterView(this, UIViewType::GrillKingLoading);
}

void GrillKingLoadingView::OnStart() {
  if (!homeButton) return;
  engine::Ptr<GrillKingLoadingView> self(this);
  homeButton->OnClick().AddListener([self] {
    if (self) self->Hide();
  });
}

// Bundles the current pointers anew at each call, so the fields must be set before Load.
LoadingBarProgress GrillKingLoadingView::Bar() const {
  LoadingBarProgress bar;
  bar.loaderFillImage = loaderFillImage;
  bar.label = progress;
  bar.glowTransform = glowTransform;
  bar.glowOffset = glowOffset;
  bar.homeButton = homeButton;
  return bar;
}

void GrillKingLoadingView::Load() {
  UIViewBase::Load();
  Bar().Reset(true);
  // Set before Fill receives it: a value left false by an earlier run would make Unload return at
  // once.
  _isCancelAvailable = true;
  if (homeButton) homeButton->SetInteractable(true);
  _loaderRoutine =
      StartRoutine(Themes::ThemeLoadingBar::Fill(Bar(), fillTime, _isCancelAvailable, [this] {
        Themes::ThemeLoadingBar::StartSceneLoad(*this,
                                                GlobalConstants::SceneNamesConstants::GRILL_KING);
      }));
}

void GrillKingLoadingView::Unload() {
  // Returns ahead of the base call, so the view stays open and the routine keeps running.
  if (!_isCancelAvailable) return;
  UIViewBase::Unload();
  StopRoutine(_loaderRoutine);
  Bar().Reset(true);
}

void GrillKingLoadingView::Hide() {
  if (auto* views = ViewHandler::Instance()) views->Unload();
}

}  // namespace Game::UI::SlotIntro::GrillKing
