#include "game/themes/bh/ui/BHLoadingView.h"

#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "game/frame/GameSceneManager.h"
#include "game/frame/SceneNamesConstants.h"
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
  StopRoutine(_loaderRoutine);
  Bar().Reset(true);
}

void BHLoadingView::Load() {
  UIViewBase::Load();
  ResetBar();
  _loaderRoutine = StartRoutine(FillRoutine());
}

engine::Routine BHLoadingView::FillRoutine() {
  float current = 0;
  while (current < 1) {
    current += static_cast<float>(engine::Time::DeltaTime()) / fillTime;
    if (loaderFillImage) loaderFillImage->SetFillAmount(current);
    if (Bar().Step(_isCancelAvailable)) {
      if (auto* scenes = Managers::GameSceneManager::Instance()) {
        StartRoutine(scenes->LoadSceneAsync(GlobalConstants::SceneNamesConstants::BREW_HAUL));
      }
    }
    co_await engine::NextFrame();
  }
}

void BHLoadingView::Unload() {
  if (!_isCancelAvailable) return;
  UIViewBase::Unload();
  ResetBar();
}

}  // namespace Game::UI::SlotIntro::BrewHaul
