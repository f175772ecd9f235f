/*
 * Keeps a view registered with the view handler from creation to destruction and, on each Load,
 * runs the shared bar fill with a callback that starts the scene load. The fill and Unload share
 * _isCancelAvailable: once the fill has cleared it, Unload returns without closing anything.
 */
#include "game/themes/bh/ui/BHLoadingView.h"

#include "game/frame/GameSceneManager.h"
#include "game/frame/SceneNamesConstants.h"
#include "game/themes/common/ThemeLoadingBar.h"
#include "game/ui/ViewHandler.h"

namespace Game::UI::SlotIntro::BrewHaul {

using GlobalConstants::UIViewType;

void BHLoadingView::OnCreate() {
  UIViewBase::OnCreate();
  if (auto* handler = ViewHandler::Instance()) handler->RegisterView(this, UIViewType::BHLoading);
}

void BHLoadingView::OnDestroy() {
  if (auto* handler = ViewHandler::Instance()) handler->UnRegisterView(this, UIViewType::BHLoading);
}

LoadingBarProgress BHLoadingView::Bar() const {
  LoadingBarProgress bar;
  bar.loaderFillImage = loaderFillImage;
  bar.label = progress;
  bar.glowTransform = glowTransform;
  bar.glowOffset = glowOffset;
  return bar;
}

void BHLoadingView::ResetBar() {
  // The old fill stops before the bar is reset; otherwise its next frame would write over the
  // reset.
  StopRoutine(_loaderRoutine);
  Bar().Reset(true);
}

void BHLoadingView::Load() {
  UIViewBase::Load();
  ResetBar();
  _loaderRoutine =
      StartRoutine(Themes::ThemeLoadingBar::Fill(Bar(), fillTime, _isCancelAvailable, [this] {
        if (auto* scenes = Managers::GameSceneManager::Instance()) {
          StartRoutine(scenes->LoadSceneAsync(GlobalConstants::SceneNamesConstants::BREW_HAUL));
        }
      }));
}

void BHLoadingView::Unload() {
  if (!_isCancelAvailable) return;
  UIViewBase::Unload();
  ResetBar();
}

}  // namespace Game::UI::SlotIntro::BrewHaul
