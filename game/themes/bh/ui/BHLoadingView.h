#pragma once
#include "engine/core/Routine.h"
#include "game/ui/LoadingBarProgress.h"
#include "game/ui/UIViewBase.h"

namespace engine {
class Image;
class SceneObject;
class Text;
}  // namespace engine

namespace Game::UI::SlotIntro::BrewHaul {

// BrewHaul's loading view in the lobby: fills its bar over fillTime and, the first time the bar
// shows 80 %, starts loading the BrewHaul scene; from then on it cannot be closed.
class BHLoadingView : public UIViewBase {
 public:
  engine::Image* loaderFillImage = nullptr;
  engine::Text* progress = nullptr;
  engine::SceneObject* glowTransform = nullptr;
  float glowOffset = 5;
  float fillTime = 3;

  void Load() override;
  void Unload() override;

  bool IsCancelAvailable() const { return _isCancelAvailable; }

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  void ResetBar();
  LoadingBarProgress Bar() const;

  engine::RoutineHandle _loaderRoutine;
  bool _isCancelAvailable = true;
};

}  // namespace Game::UI::SlotIntro::BrewHaul
