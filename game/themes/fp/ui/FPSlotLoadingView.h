#pragma once
#include "engine/tween/Tween.h"
#include "game/ui/LoadingBarProgress.h"
#include "game/ui/UIViewBase.h"

namespace engine {
class Button;
class Image;
class SceneObject;
class Text;
}  // namespace engine

namespace Game::FP::UI::Intro {

// The lobby's FiestaParade loading view: a bar that fills in 3 s and starts loading the scene
// at 80 %; cancellable by the home button until then.
class FPSlotLoadingView : public Game::UI::UIViewBase {
 public:
  engine::Button* homeButton = nullptr;
  engine::Image* loaderFillImage = nullptr;
  engine::Text* progressText = nullptr;
  engine::SceneObject* glowTransform = nullptr;
  float glowOffset = 5;
  bool _isCancelAvailable = true;

  static constexpr float kFillSeconds = 3.0f;

  void Load() override;
  void Unload() override;
  // The home button: closes the top view.
  void StopLoading();

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;

 private:
  Game::UI::LoadingBarProgress Bar() const;
  void Step();

  engine::Tween::Handle fill_;
};

}  // namespace Game::FP::UI::Intro
