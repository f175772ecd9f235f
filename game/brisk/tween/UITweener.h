#pragma once
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Ease.h"

namespace BriskTools::Tween {

// Base of the tween components: while enabled it moves a factor from 0 to 1 over `duration`
// (after `delay`), shaped by `ease`, and hands each step to OnUpdate(factor, isFinished).
class UITweener : public engine::Component {
 public:
  enum class Style { Once, Loop, PingPong };

  float duration = 1;
  float delay = 0;
  engine::Ease ease = engine::Ease::Linear;
  Style style = Style::Once;
  bool ignoreTimeScale = false;

  // Gets or adds the tween T on `object` and starts it forward from the beginning.
  template <class T>
  static T* Begin(engine::SceneObject* object, float duration) {
    T* tween = object->GetComponent<T>();
    if (!tween) tween = object->AddComponent<T>();
    tween->started_ = false;
    tween->duration = duration;
    tween->factor_ = 0;
    tween->amountPerDelta_ = 1;
    tween->style = Style::Once;
    tween->SetEnabled(true);
    return tween;
  }

  // Applies `factor` (eased) at once.
  void Sample(float factor, bool isFinished);
  // Back to the start of the current direction, applied at once; the delay counts again.
  void ResetToBeginning();
  // Plays forward (or backward) from where it is.
  void Play(bool forward);
  // Runs `callback` when the tween finishes; a one-shot callback runs once.
  void SetInRoutine(std::function<void()> callback, bool oneShot);
  // Progress 0..1 before easing.
  float Factor() const { return factor_; }
  // Playing forward.
  bool Forward() const { return amountPerDelta_ >= 0; }

  virtual void OnUpdate(float factor, bool isFinished) = 0;
  virtual void SetStartToCurrentValue() {}
  virtual void SetEndToCurrentValue() {}
  virtual void SetCurrentValueToStart() {}
  virtual void SetCurrentValueToEnd() {}

 protected:
  void OnUpdate() override;

 private:
  void Finish();
  struct Finished {
    std::function<void()> fn;
    bool oneShot;
  };
  float factor_ = 0;
  float amountPerDelta_ = 1;  // direction
  bool started_ = false;
  double startTime_ = 0;
  std::vector<Finished> finished_;
};

}  // namespace BriskTools::Tween
