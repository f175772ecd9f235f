/*
 * Turns a finished drag into a spin request: the first event fixes the start, and the horizontal
 * travel is judged only on release.
 */
#include "game/progression/wheel/WheelInputHandler.h"

#include <cmath>

#include "engine/core/SceneObject.h"

namespace BriskPackage::FortuneWheel {

void WheelInputHandler::OnCreate() {
  if (!fortuneWheel) fortuneWheel = GetComponent<FortuneWheel>();
}

void WheelInputHandler::OnBeginDrag(const engine::PointerEvent& event) {
  if (isDragging) return;
  isDragging = true;
  dragStartPosition = event.position;
}

void WheelInputHandler::OnDragMove(const engine::PointerEvent& event) {
  // A move that arrives without a begin starts the drag here, so travel counts from this position.
  if (!isDragging) OnBeginDrag(event);
}

void WheelInputHandler::OnEndDrag(const engine::PointerEvent& event) {
  if (isDragging) SpinWheel(event.position.x - dragStartPosition.x);
  isDragging = false;
}

void WheelInputHandler::SpinWheel(float delta) {
  // Travel of exactly 40 is ignored; -41 passes just as 41 does.
  if (std::fabs(delta) <= kMinSwipe) return;
  if (spinRequest) {
    spinRequest();
  } else if (fortuneWheel) {
    fortuneWheel->Spin(FortuneWheel::kRandomPiece);
  }
}

}  // namespace BriskPackage::FortuneWheel
