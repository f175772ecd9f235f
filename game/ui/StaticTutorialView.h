#pragma once
#include <vector>

#include "game/ui/UIViewBase.h"

namespace engine {
class Button;
class SceneObject;
}  // namespace engine

namespace Game::UI {

// A theme's rules: slides paged with a left and a right arrow, opened on the first slide.
class StaticTutorialView : public UIViewBase {
 public:
  std::vector<engine::SceneObject*> slides;
  engine::Button* leftButton = nullptr;
  engine::Button* rightButton = nullptr;

  void Load() override;
  // Back to the first slide.
  void InitTutorial();
  // Shows slide `slideIndex` only; the base also plays the page-turn sound.
  virtual void OpenSlide();
  // The arrows are usable only where there is a slide to go to.
  void UpdateButtons();
  void OnClickNext();
  void OnClickPrevious();
  // The close button; the base does nothing.
  virtual void OnClickBack() {}
  // Switches the view's own object off.
  void ClosePanel();

  int SlideIndex() const { return slideIndex; }

 protected:
  void OnStart() override;
  // OpenSlide without the sound, for the themes that turn pages silently.
  void ShowSlide();

  int slideIndex = 0;

 private:
  void MoveBy(int step);
};

}  // namespace Game::UI
