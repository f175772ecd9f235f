#pragma once
#include "engine/core/Routine.h"
#include "game/ui/LoadingBarProgress.h"
#include "game/ui/UIViewBase.h"

namespace engine {
class Button;
class Image;
class SceneObject;
class Text;
}  // namespace engine

namespace Game::UI::SlotIntro::GrillKing {

// The lobby's GrillKing loading screen: a bar fills over fillTime seconds and, at 80 %, the
// GrillKing scene starts loading; until then the home button (or the back key) cancels.
class GrillKingLoadingView : public UIViewBase {
 public:
  engine::Button* homeButton = nullptr;
  engine::Image* loaderFillImage = nullptr;
  engine::Text* progress = nullptr;
  engine::SceneObject* glowTransform = nullptr;
  float glowOffset = 5;
  float fillTime = 3;
  bool _isCancelAvailable = true;

  void Load() override;
  // Does nothing once the scene load has started.
  void Unload() override;
  // The home button: closes the top view.
  void Hide();

  bool IsFilling() const { return IsRunning(_loaderRoutine); }

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;

 private:
  LoadingBarProgress Bar() const;

  engine::RoutineHandle _loaderRoutine;
};

}  // namespace Game::UI::SlotIntro::GrillKing
