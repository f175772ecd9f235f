#include "game/themes/gk/ui/GrillKingLoadingView.h"

#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/frame/GameSceneManager.h"
#include "game/frame/SceneNamesConstants.h"
#include "game/slot_engine/SlotServices.h"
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
  _isCancelAvailable = true;
  if (homeButton) homeButton->SetInteractable(true);
  _loaderRoutine = StartRoutine(Fill());
}

void GrillKingLoadingView::Unload() {
  if (!_isCancelAvailable) return;
  UIViewBase::Unload();
  StopRoutine(_loaderRoutine);
  Bar().Reset(true);
}

void GrillKingLoadingView::Hide() {
  if (auto* views = ViewHandler::Instance()) views->Unload();
}

engine::Routine GrillKingLoadingView::Fill() {
  LoadingBarProgress bar = Bar();
  float current = 0;
  while (current < 1) {
    current += engine::Time::DeltaTime() / fillTime;
    if (loaderFillImage) loaderFillImage->SetFillAmount(current);
    if (bar.Step(_isCancelAvailable)) {
      const std::string scene = GlobalConstants::SceneNamesConstants::GRILL_KING;
      if (auto* scenes = Managers::GameSceneManager::Instance()) {
        StartRoutine(scenes->LoadSceneAsync(scene));
      } else {
        SlotEngine::SlotServices::LoadScene(scene);
      }
    }
    co_await engine::NextFrame();
  }
}

}  // namespace Game::UI::SlotIntro::GrillKing
