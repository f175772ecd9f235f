/*
 * Advances a raw factor each frame, wraps or reflects it by style, and passes it through Sample,
 * which eases it for the derived tween's two-argument OnUpdate. The delay is timed from the first
 * update after a reset. Only the Once style gets to Finish, which runs the callbacks.
 */
#include "game/brisk/tween/UITweener.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"

namespace BriskTools::Tween {

void UITweener::OnUpdate() {
  const double now = ignoreTimeScale ? engine::Time::RealTime() : engine::Time::GameTime();
  const float delta =
      ignoreTimeScale ? engine::Time::UnscaledDeltaTime() : engine::Time::DeltaTime();
  if (!started_) {
    started_ = true;
    startTime_ = now + delay;
  }
  if (now < startTime_) return;
  // A zero duration takes a huge step, so a Once tween ends on its first update with time elapsed
  // past the delay.
  const float step = duration > 0 ? delta / duration : 1e6f;
  factor_ += amountPerDelta_ * step;
  if (style == Style::Loop) {
    // Keeps the fraction: 1.25 becomes 0.25, and below, -0.25 becomes 0.75.
    if (factor_ > 1) factor_ -= std::floor(factor_);
    if (factor_ < 0) factor_ += std::ceil(-factor_);
  } else if (style == Style::PingPong) {
    if (factor_ > 1) {
      // Reflects the overshoot and turns round: 1.25 becomes 0.75, then counts down.
      factor_ = 1 - (factor_ - std::floor(factor_));
      amountPerDelta_ = -amountPerDelta_;
    } else if (factor_ < 0) {
      factor_ = -factor_;
      factor_ -= std::floor(factor_);
      amountPerDelta_ = -amountPerDelta_;
    }
  }
  if (style == Style::Once && (factor_ > 1 || factor_ < 0)) {
    factor_ = std::clamp(factor_, 0.f, 1.f);
    Sample(factor_, true);
    // Disabled before the callbacks run, so one of them can start this tween again.
    SetEnabled(false);
    Finish();
    return;
  }
  Sample(factor_, false);
}

void UITweener::Finish() {
  // Callbacks may add new ones (a transition starting its next group) or disable this tween.
  std::vector<Finished> run = std::move(finished_);
  finished_.clear();
  // Repeating callbacks go back before any runs; those registered meanwhile wait for the next
  // finish.
  for (auto& f : run)
    if (!f.oneShot) finished_.push_back(f);
  for (auto& f : run)
    if (f.fn) f.fn();
}

void UITweener::Sample(float factor, bool isFinished) {
  const float t = std::clamp(factor, 0.f, 1.f);
  OnUpdate(engine::ApplyEase(ease, t), isFinished);
}

void UITweener::ResetToBeginning() {
  started_ = false;
  factor_ = amountPerDelta_ < 0 ? 1.f : 0.f;
  Sample(factor_, false);
}

void UITweener::Play(bool forward) {
  amountPerDelta_ = forward ? std::abs(amountPerDelta_) : -std::abs(amountPerDelta_);
  SetEnabled(true);
}

void UITweener::SetInRoutine(std::function<void()> callback, bool oneShot) {
  finished_.push_back({std::move(callback), oneShot});
}

}  // namespace BriskTools::Tween
