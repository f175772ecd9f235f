/*
 * Moves one current state through time and poses the owner from that state's clip. OnUpdate hands
 * the frame's seconds to Advance, which either takes one ready transition or moves time_ on,
 * raises the events passed, poses the object and then follows exit transitions. Enter and Play are
 * the two places that change current_. Event handlers run in the middle of these steps and may
 * switch state themselves, so code that continues after raising clip events compares current_ with
 * the state it began in.
 */
#include "engine/ui/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace engine {

Animator& Animator::AddState(std::string name, std::shared_ptr<const AnimationClip> clip,
                             float speed) {
  if (default_.empty()) default_ = name;
  states_.push_back({std::move(name), std::move(clip), speed});
  // OnEnable found nothing to enter if no state existed yet, so an enabled animator starts here,
  // once the state named by default_ arrives.
  if (current_.empty() && IsActiveAndEnabled() && states_.back().name == default_)
    Enter(states_.back(), 0);
  return *this;
}

void Animator::SetDefaultState(std::string name) {
  default_ = std::move(name);
  // Not started yet: start in the new default instead.
  if (!advanced_ && IsActiveAndEnabled())
    if (const State* s = Find(default_)) Enter(*s, 0);
}

Animator& Animator::AddTriggerTransition(std::string from, std::string to, std::string trigger) {
  transitions_.push_back({std::move(from), std::move(to), std::move(trigger), When::Trigger});
  return *this;
}

Animator& Animator::AddBoolTransition(std::string from, std::string to, std::string parameter,
                                      bool value) {
  transitions_.push_back({std::move(from), std::move(to), std::move(parameter), When::Bool, value});
  return *this;
}

Animator& Animator::AddExitTransition(std::string from, std::string to, float exitTime) {
  Transition t{std::move(from), std::move(to), {}, When::Exit};
  t.exitTime = exitTime;
  transitions_.push_back(std::move(t));
  return *this;
}

void Animator::SetTrigger(std::string_view name) {
  // Only the key's presence counts, so setting a trigger twice before it is used fires one
  // transition.
  triggers_[std::string(name)] = true;
}
void Animator::ResetTrigger(std::string_view name) {
  triggers_.erase(std::string(name));
}
bool Animator::IsTriggerSet(std::string_view name) const {
  return triggers_.count(name) != 0;
}
void Animator::SetBool(std::string_view name, bool value) {
  bools_[std::string(name)] = value;
}
bool Animator::GetBool(std::string_view name) const {
  auto it = bools_.find(name);
  // A bool that was never set reads as false, so a transition waiting for false can fire without
  // any SetBool call.
  return it != bools_.end() && it->second;
}

const Animator::State* Animator::Find(std::string_view name) const {
  for (const auto& s : states_)
    if (s.name == name) return &s;
  return nullptr;
}

float Animator::Length() const {
  const State* s = Find(current_);
  return s && s->clip ? s->clip->Length() : 0;
}

float Animator::NormalizedTime() const {
  const float len = Length();
  // A state without a clip or length counts as finished.
  return len > 0 ? time_ / len : 1;
}

bool Animator::Play(std::string_view state, float normalizedTime) {
  const State* s = Find(state);
  if (!s) return false;
  const float len = s->clip ? s->clip->Length() : 0;
  current_ = s->name;
  // Negative positions start at 0; 0.5 in a 2 s clip gives time_ = 1.
  time_ = std::max(0.f, normalizedTime) * len;
  ApplyPose();
  on_state_entered_.Invoke(current_);
  return true;
}

void Animator::Enter(const State& state, float time) {
  current_ = state.name;
  time_ = time;
  ApplyPose();
  on_state_entered_.Invoke(current_);
  // Includes the start, so events at time 0 fire on entry; Advance leaves out its starting time
  // and would miss them.
  RaiseEvents(0, time_, true);
}

void Animator::OnEnable() {
  if (current_.empty())
    if (const State* s = Find(default_)) Enter(*s, 0);
}

void Animator::OnUpdate() {
  Advance(unscaled_ ? Time::UnscaledDeltaTime() : Time::DeltaTime());
}

// Takes the first ready transition and returns true, or returns false with the state unchanged.
// With exitsOnly, triggers and bools are neither tested nor consumed.
bool Animator::TryTransitions(bool exitsOnly) {
  for (int pass = 0; pass < 2; ++pass) {  // any-state transitions first
    for (const auto& t : transitions_) {
      const bool any = t.from == kAnyState;
      if ((pass == 0) != any || (!any && t.from != current_)) continue;
      bool go = false;
      if (t.when == When::Exit) {
        // A state without length may leave at once. The small tolerance absorbs float rounding
        // just below the exit time. Looping time is not wrapped, so an exitTime of 2.5 means two
        // and a half laps.
        go = Length() <= 0 || time_ / Length() >= t.exitTime - 1e-5f;
      } else if (!exitsOnly && t.when == When::Trigger) {
        auto it = triggers_.find(t.parameter);
        if (it != triggers_.end()) {
          // Erased before Enter runs its handlers, so a handler that sets the same trigger again
          // leaves it set for a later transition.
          triggers_.erase(it);
          go = true;
        }
      } else if (!exitsOnly && t.when == When::Bool) {
        // An any-state transition still matches after it was taken; without the check on t.to, a
        // bool that stays at its value would restart the target on every call.
        go = GetBool(t.parameter) == t.value && !(any && current_ == t.to);
      }
      if (!go) continue;
      if (const State* to = Find(t.to)) {
        Enter(*to, 0);
        return true;
      }
    }
  }
  return false;
}

void Animator::Advance(float seconds) {
  if (states_.empty()) return;
  if (current_.empty()) {
    const State* s = Find(default_);
    if (!s) return;
    Enter(*s, 0);
  }
  // A transition uses up the whole call: the new state stays at time 0 and these seconds are not
  // added to it.
  if (TryTransitions(false)) return;
  advanced_ = true;
  const State* s = Find(current_);
  const float before = time_;
  time_ += seconds * speed_ * (s ? s->speed : 1);
  const float len = Length();
  const bool loop = s && s->clip && s->clip->Loop();
  // Stopping at the end holds the last pose, and later steps then cover no time, so events at the
  // end fire once.
  if (!loop && len > 0) time_ = std::min(time_, len);
  RaiseEvents(before, time_, false);
  // The handler's switch has already posed the new state, so this step must not go on with it.
  if (current_ != (s ? s->name : std::string())) return;  // an event handler switched state
  ApplyPose();
  // A bounded number of exit hops, so zero-length states cannot spin forever.
  for (int hop = 0; hop < 8 && TryTransitions(true); ++hop) {
  }
}

void Animator::RaiseEvents(float from, float to, bool includeFrom) {
  const State* s = Find(current_);
  if (!s || !s->clip || s->clip->Events().empty()) return;
  // A copy, because handlers can change current_ during the loop.
  const std::string state = current_;
  const float len = s->clip->Length();
  const bool loop = s->clip->Loop() && len > 0;
  // Each lap the step touched; an event fires when its time in that lap lies in (from, to].
  const int firstLap = loop ? static_cast<int>(std::floor(from / len)) : 0;
  // For a 1 s loop stepping from 0.9 to 2.1, laps 0 to 2 are checked: a mark at 0.5 fires once, at
  // 1.5, and a mark at 0 fires at 1 and 2.
  const int lastLap = loop ? static_cast<int>(std::floor(to / len)) : 0;
  for (int lap = firstLap; lap <= lastLap; ++lap) {
    for (const auto& mark : s->clip->Events()) {
      const float at = lap * len + mark.time;
      const bool after = includeFrom ? at >= from : at > from;
      if (!after || at > to) continue;
      if (mark.fn) mark.fn();
      on_event_.Invoke(mark.name);
      // Checked after both callbacks, so listeners still get the mark's name when its own function
      // switched state.
      if (current_ != state) return;  // a handler switched state
    }
  }
}

void Animator::ApplyPose() {
  const State* s = Find(current_);
  if (!s || !s->clip || !Owner()) return;
  const float len = s->clip->Length();
  float t = time_;
  // Only the sampled time wraps, 2.25 s in a 1 s loop giving 0.25; time_ keeps its laps for events
  // and exit times.
  if (s->clip->Loop() && len > 0) t = std::fmod(time_, len);
  s->clip->Apply(*Owner(), t);
}

}  // namespace engine
