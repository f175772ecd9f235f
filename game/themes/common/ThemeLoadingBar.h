#pragma once
#include <functional>
#include <string>

#include "engine/core/Routine.h"
#include "game/ui/LoadingBarProgress.h"

namespace engine {
class Component;
}

namespace Game::Themes {

// The themed loading views' fill: the bar fills over a time, one LoadingBarProgress step a
// frame, and the scene load starts on the step that asks for it.
class ThemeLoadingBar {
 public:
  // Fills `bar` over `fillTime` seconds; `startLoad` runs once, when the step turns
  // `isCancelAvailable` (the view's own flag, which outlives the routine it runs on) false.
  static engine::Routine Fill(UI::LoadingBarProgress bar, float fillTime, bool& isCancelAvailable,
                              std::function<void()> startLoad);
  // Starts loading `scene` as a routine of `view` through the scene manager; without one, asks
  // the slot services.
  static void StartSceneLoad(engine::Component& view, const std::string& scene);
};

}  // namespace Game::Themes
