/*
 * Advances a loading bar frame by frame and starts scene loads through whichever loader is
 * present. The fill is a coroutine that keeps its own copy of the bar across frames.
 */
#include "game/themes/common/ThemeLoadingBar.h"

#include "engine/core/Component.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "game/frame/GameSceneManager.h"
#include "game/slot_engine/SlotServices.h"

namespace Game::Themes {

engine::Routine ThemeLoadingBar::Fill(UI::LoadingBarProgress bar, float fillTime,
                                      bool& isCancelAvailable, std::function<void()> startLoad) {
  float current = 0;
  while (current < 1) {
    // With fillTime 3 at 60 frames a second, each frame adds about 0.0056, so filling takes about
    // 180 frames. fillTime must be above zero.
    current += engine::Time::DeltaTime() / fillTime;
    if (bar.loaderFillImage) bar.loaderFillImage->SetFillAmount(current);
    if (bar.Step(isCancelAvailable)) startLoad();
    co_await engine::NextFrame();
  }
}

void ThemeLoadingBar::StartSceneLoad(engine::Component& view, const std::string& scene) {
  if (auto* scenes = Managers::GameSceneManager::Instance()) {
    view.StartRoutine(scenes->LoadSceneAsync(scene));
  } else {
    SlotEngine::SlotServices::LoadScene(scene);
  }
}

}  // namespace Game::Themes
