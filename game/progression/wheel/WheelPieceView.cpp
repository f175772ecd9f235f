/*
 * Writes a piece's title, leaving the icon and reward arguments unused, and hands out the first
 * child, or null when there is none.
 */
#include "game/progression/wheel/WheelPieceView.h"

#include "engine/core/SceneObject.h"

namespace BriskPackage::FortuneWheel {

void WheelPieceView::SetData(const std::shared_ptr<const engine::Sprite>&,
                             const std::string& titleText, const std::string&) {
  if (title) title->SetText(titleText);
}

engine::SceneObject* WheelPieceView::GetRect() const {
  return Owner()->ChildCount() > 0 ? Owner()->Child(0) : nullptr;
}

}  // namespace BriskPackage::FortuneWheel
