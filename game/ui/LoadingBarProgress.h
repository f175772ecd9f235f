#pragma once
#include <string>

namespace engine {
class Button;
class Image;
class SceneObject;
class Text;
}  // namespace engine

namespace Game::UI {

// What the theme loading views do at each step of their bar: show the percentage, move the
// glow to the bar's front edge and, the first time the percentage reaches 80, say that the
// scene load must start (the view can no longer be cancelled from then on).
class LoadingBarProgress {
 public:
  engine::Image* loaderFillImage = nullptr;
  engine::Text* label = nullptr;           // the percentage
  engine::SceneObject* glowTransform = nullptr;  // a child of the bar
  float glowOffset = 5;
  engine::Button* homeButton = nullptr;    // made unusable once loading starts; may be absent

  // One step at the bar's current fill. True only on the step that must start the scene load;
  // `isCancelAvailable` turns false then.
  bool Step(bool& isCancelAvailable);
  // Back to an empty bar, "0%" on the label when `showZero`.
  void Reset(bool showZero);

  // round(fill x 100), halves to the even neighbour.
  static int Percentage(float fill);
  static constexpr int kLoadAtPercent = 80;
};

}  // namespace Game::UI
