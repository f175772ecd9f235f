#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/AnimationClip.h"
#include "engine/ui/UIEvent.h"

namespace engine {

// An animation player: named states, each playing a clip on this object and its children, and
// transitions between them on triggers, bools or the end of a clip.
//
//   auto* a = popup->AddComponent<Animator>();
//   a->AddState("Hidden", hiddenClip).AddState("Open", openClip).AddState("Shown", shownClip);
//   a->AddTriggerTransition("Hidden", "Open", "Open");    // from, to, trigger
//   a->AddExitTransition("Open", "Shown");                 // when "Open" has played once
//   a->AddTriggerTransition(Animator::kAnyState, "Close", "Close");
//   a->SetTrigger("Open");
//
// Every frame (game time × speed) the animator checks the transitions of its state (in the
// order added, any-state ones first), otherwise advances the clip, raises the events it passed
// and applies the pose. A trigger stays set until a transition uses it. Jumping with Play(state,
// normalizedTime) raises no events for the part skipped. The state is kept while disabled.
class Animator : public Component {
 public:
  static constexpr std::string_view kAnyState = "*";

  // Adds a state playing `clip` at `speed`; the first state added is the default.
  Animator& AddState(std::string name, std::shared_ptr<const AnimationClip> clip, float speed = 1);
  // Goes `from` → `to` when `trigger` is set (consuming it).
  Animator& AddTriggerTransition(std::string from, std::string to, std::string trigger);
  // Goes `from` → `to` while the bool `parameter` equals `value`.
  Animator& AddBoolTransition(std::string from, std::string to, std::string parameter, bool value);
  // Goes `from` → `to` once `from` has played to `exitTime` (normalized, 1 = its end).
  Animator& AddExitTransition(std::string from, std::string to, float exitTime = 1);
  // The state entered when the animator starts (default: the first state added). An enabled
  // animator enters it as soon as it exists.
  void SetDefaultState(std::string name);

  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  bool IsTriggerSet(std::string_view name) const;
  void SetBool(std::string_view name, bool value);
  bool GetBool(std::string_view name) const;

  // Enters `state` at `normalizedTime` (0..1) and applies its pose now; false for unknown states.
  bool Play(std::string_view state, float normalizedTime = 0);
  // The current state's name (empty before the first run).
  const std::string& CurrentState() const { return current_; }
  bool IsInState(std::string_view name) const { return current_ == name; }
  // Progress through the current state's clip: 0..1, counting up past 1 for looping clips.
  float NormalizedTime() const;
  // Seconds into the current state.
  float StateTime() const { return time_; }
  // Playback speed multiplier for all states.
  void SetSpeed(float speed) { speed_ = speed; }
  float Speed() const { return speed_; }
  // Runs on real time instead of game time.
  void SetUnscaledTime(bool on) { unscaled_ = on; }

  // Raised with the name of every clip event passed.
  UIEvent<const std::string&>& OnEvent() { return on_event_; }
  // Raised with the name of each state entered.
  UIEvent<const std::string&>& OnStateEntered() { return on_state_entered_; }

  // Advances by `seconds` at once (what a frame does); for tests and tools.
  void Advance(float seconds);

 protected:
  void OnEnable() override;
  void OnUpdate() override;

 private:
  struct State {
    std::string name;
    std::shared_ptr<const AnimationClip> clip;
    float speed = 1;
  };
  enum class When : uint8_t { Trigger, Bool, Exit };
  struct Transition {
    std::string from, to, parameter;
    When when = When::Trigger;
    bool value = true;
    float exitTime = 1;
  };
  const State* Find(std::string_view name) const;
  float Length() const;
  void Enter(const State& state, float time);
  bool TryTransitions(bool exitsOnly);
  void RaiseEvents(float from, float to, bool includeFrom);
  void ApplyPose();

  std::vector<State> states_;
  std::vector<Transition> transitions_;
  std::map<std::string, bool, std::less<>> bools_;
  std::map<std::string, bool, std::less<>> triggers_;
  std::string default_;
  std::string current_;
  bool advanced_ = false;  // time has passed in some state
  float time_ = 0;         // seconds into the state, unbounded for loops
  float speed_ = 1;
  bool unscaled_ = false;
  UIEvent<const std::string&> on_event_;
  UIEvent<const std::string&> on_state_entered_;
};

}  // namespace engine
