#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Input.h"
#include "engine/core/Object.h"
#include "engine/core/Vec2.h"
#include "engine/ui/DragHandler.h"
#include "game/progression/wheel/FortuneWheel.h"

namespace BriskPackage::FortuneWheel {

// Swipe to spin: a horizontal drag longer than kMinSwipe starts a spin.
class WheelInputHandler : public engine::Component, public engine::DragHandler {
 public:
  static constexpr float kMinSwipe = 40;  // design pixels

  engine::Ptr<FortuneWheel> fortuneWheel;
  bool isDragging = false;
  engine::Vec2 dragStartPosition;
  // What a swipe asks for; by default a weighted spin of the wheel. A game that locks or pays
  // for spins routes it through its own spin button.
  std::function<void()> spinRequest;

  // Spins when |delta| is above kMinSwipe.
  void SpinWheel(float delta);

  void OnBeginDrag(const engine::PointerEvent& event) override;
  void OnDragMove(const engine::PointerEvent& event) override;
  void OnEndDrag(const engine::PointerEvent& event) override;

 protected:
  void OnCreate() override;
};

}  // namespace BriskPackage::FortuneWheel
