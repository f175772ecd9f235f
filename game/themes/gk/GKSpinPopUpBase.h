#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "game/themes/gk/SpinePopUpData.h"

namespace engine {
class SceneObject;
class Text;
}  // namespace engine

namespace Game::GK {

// A GrillKing popup: opens with its show, optionally with a coin amount, and runs its final
// action when it has finished and closed. The base plays its steps and finishes by itself.
class GKSpinPopUpBase : public engine::Component {
 public:
  engine::SceneObject* content = nullptr;  // the panel that pops in
  SpinePopUpData actions;
  std::function<void()> finalAction;
  engine::Text* coinText = nullptr;

  // Seconds a step with duration 0 lasts.
  static constexpr float kStepSeconds = 1.0f;

  // Whether the popup itself shows the run's new free-spin count while it plays.
  virtual bool CountsFreeSpins() const { return false; }
  // Opens the popup; `close` runs once it has finished. Coins 0 or more show on the coin text.
  virtual void AnimatePopUp(std::function<void()> close, int64_t coins);
  // Seconds of a step.
  static float StepSeconds(const SpinePopUpDataItem& item) {
    return item.duration > 0 ? item.duration : kStepSeconds;
  }

 protected:
  // Plays `data` step by step, then `then`.
  void PlaySequence(const SpinePopUpData& data, std::function<void()> then);
  // Closes the popup and runs the final action.
  void Finish();
  // What runs after the popup opened; the base plays `actions` and finishes.
  virtual void Show();

 private:
  void PlayStep(const SpinePopUpData& data, size_t index, std::function<void()> then);
};

}  // namespace Game::GK
