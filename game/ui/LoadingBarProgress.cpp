/*
 * Drives a loading bar's label and glow from the image's current fill, and tells the caller once
 * when to start loading. The caller's `isCancelAvailable` is the latch: Step clears it when it
 * returns true and then returns false until the caller sets it again.
 */
#include "game/ui/LoadingBarProgress.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Game::UI {

int LoadingBarProgress::Percentage(float fill) {
  // In the default rounding mode 0.125 gives 12 and 0.796 gives 80, which already meets
  // kLoadAtPercent.
  return static_cast<int>(std::nearbyint(static_cast<double>(fill) * 100.0));
}

bool LoadingBarProgress::Step(bool& isCancelAvailable) {
  if (!loaderFillImage) return false;
  const float fill = loaderFillImage->FillAmount();
  const int percent = Percentage(fill);
  if (label && percent <= 100) label->SetText(std::to_string(percent) + "%");
  if (glowTransform) {
    // The glow rides the front edge, measured from the bar's left side.
    const auto* bar = loaderFillImage->Owner()->GetComponent<engine::RectTransform>();
    const float left = bar ? bar->LocalRect().x : 0;
    const float width = bar ? bar->Size().x : 0;
    // With left -300, width 600, fill 0.5 and offset 5, x is -5.
    glowTransform->GetTransform().position = {left + width * fill - glowOffset, 0};
  }
  if (percent < kLoadAtPercent || !isCancelAvailable) return false;
  isCancelAvailable = false;
  if (homeButton) homeButton->SetInteractable(false);
  return true;
}

void LoadingBarProgress::Reset(bool showZero) {
  if (loaderFillImage) loaderFillImage->SetFillAmount(0);
  if (label && showZero) label->SetText("0%");
}

}  // namespace Game::UI
