#pragma once
// Tweens: values that change over time, stepped once per frame by the engine's "tweens" system
// (phase 6 of Engine::Frame). Include this header for the whole library.
//
//   Tween::LocalMove(card, {960, 540}, 0.4f)->SetEase(Ease::OutBack)->SetDelay(0.2f);
//   Tween::To([&] { return img->Alpha(); }, [&](float a) { img->SetAlpha(a); }, 0.f, 0.5f)
//       ->SetLink(img)->OnComplete([&] { popup->SetActive(false); });
//   auto pulse = Tween::Sequence();
//   pulse->Append(Tween::Scale(icon, 1.2f, 0.2f))->Append(Tween::Scale(icon, 1.f, 0.2f));
//   pulse->SetLoops(3)->OnComplete(next);
//
// Index
//   1. Creating: generic values, transforms, shakes, jumps, delayed calls, sequences
//   2. Settings (fluent: each returns the tween, so calls chain)
//   3. Control and state
//   4. Internals (for Sequence, the tween system and the tween kinds)
//
// Life of a tween
// - It starts at the next step of the tween system after it was created; a delay counts from
//   there. When the delay is over it reads its start value (so tweens in a sequence start from
//   where the previous one left), calls OnStart, and then applies its value every step.
// - On completion it applies its end value exactly, calls OnComplete, and dies (OnKill).
//   Killing it early calls only OnKill. A dead tween's handle stays valid: control calls on it do
//   nothing, settings log a warning. A dead tween drops its getter, setter and callbacks (and what
//   they captured) at the end of the next step of the tween system.
// - It runs on game time (Time::DeltaTime, so SetTimeScale(0) freezes it) unless SetRealTime().
// - Callbacks and setters may create, kill or complete any tween, this one included.
// - A tween inside a sequence belongs to the sequence: its own Kill, Complete, Pause and Play do
//   nothing, nor do SetDelay / SetLoops once it is added; Tweens::Kill(target) skips it.
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>

#include "engine/core/Color.h"
#include "engine/core/Object.h"
#include "engine/core/Vec2.h"
#include "engine/tween/Ease.h"

namespace engine {

class SceneObject;
class Sequence;

// How a looping tween begins its next loop.
enum class LoopType : uint8_t {
  Restart,  // jump back to the start value and play again
  Yoyo,     // play backwards to the start value, then forwards again, ...
};

// Values a tween can animate: numbers (integers are rounded), Vec2 and Color.
template <class T>
concept Tweenable = (std::is_arithmetic_v<T> && !std::is_same_v<T, bool>) ||
                    std::is_same_v<T, Vec2> || std::is_same_v<T, Color>;

// The value type a getter returns.
template <class Get>
using TweenValueOf = std::decay_t<std::invoke_result_t<Get&>>;

class Tween : public std::enable_shared_from_this<Tween> {
 public:
  using Callback = std::function<void()>;
  using Handle = std::shared_ptr<Tween>;

  // Curve used when none is set: OutQuad (as in DOTween). Sequences and shakes use Linear.
  static constexpr Ease kDefaultEase = Ease::OutQuad;

  virtual ~Tween() = default;
  Tween(const Tween&) = delete;
  Tween& operator=(const Tween&) = delete;

  // ---- 1. Creating ----------------------------------------------------------------------------

  // Tweens the value behind `getter`/`setter` to `end` over `duration` seconds. The value type
  // is the getter's return type (float, double, any integer, Vec2, Color), so
  // `To([&] { return alpha; }, set, 0, 1)` tweens a float even with an int literal.
  template <class Get, class Set>
    requires std::is_invocable_v<Get&>
  static Handle To(Get getter, Set setter, TweenValueOf<Get> end, float duration);

  // Moves `object`'s world position to `end`. Transform tweens target and link the object.
  static Handle Move(SceneObject* object, Vec2 end, float duration);
  // Moves `object`'s local position to `end`.
  static Handle LocalMove(SceneObject* object, Vec2 end, float duration);
  // Scales `object` (local scale) to `end`.
  static Handle Scale(SceneObject* object, Vec2 end, float duration);
  // Scales `object` uniformly to `end`.
  static Handle Scale(SceneObject* object, float end, float duration);
  // Turns `object`'s local rotation to `degrees` (no wrapping: 720 turns twice from 0).
  static Handle Rotate(SceneObject* object, float degrees, float duration);

  // Shakes: random offsets around the start value for `duration` seconds, then back exactly on
  // it. `vibrato` is the number of offsets per second, `randomness` (0..180 degrees) how far
  // each direction may stray from the opposite of the previous one, `fadeOut` shrinks the
  // offsets to nothing. Offsets are drawn from engine::Random when the shake is created.
  // Shakes `object`'s local position by up to `strength` pixels per axis.
  static Handle ShakePosition(SceneObject* object, float duration, Vec2 strength,
                              int vibrato = 10, float randomness = 90, bool fadeOut = true);
  static Handle ShakePosition(SceneObject* object, float duration, float strength,
                              int vibrato = 10, float randomness = 90, bool fadeOut = true);
  // Shakes `object`'s local scale by up to `strength` per axis.
  static Handle ShakeScale(SceneObject* object, float duration, Vec2 strength, int vibrato = 10,
                           float randomness = 90, bool fadeOut = true);
  static Handle ShakeScale(SceneObject* object, float duration, float strength, int vibrato = 10,
                           float randomness = 90, bool fadeOut = true);
  // Shakes `object`'s local rotation by up to `strength` degrees.
  static Handle ShakeRotation(SceneObject* object, float duration, float strength,
                              int vibrato = 10, float randomness = 90, bool fadeOut = true);
  // Shakes any Vec2 value.
  static Handle Shake(std::function<Vec2()> getter, std::function<void(Vec2)> setter,
                      float duration, Vec2 strength, int vibrato = 10, float randomness = 90,
                      bool fadeOut = true);
  // Shakes any float value.
  static Handle Shake(std::function<float()> getter, std::function<void(float)> setter,
                      float duration, float strength, int vibrato = 10, float randomness = 90,
                      bool fadeOut = true);

  // Jumps: moves to `end` in `jumps` hops rising `power` pixels up the screen (towards smaller
  // y), landing exactly on `end`. Moves `object`'s world position.
  static Handle Jump(SceneObject* object, Vec2 end, float power, int jumps, float duration);
  // Jumps `object`'s local position.
  static Handle LocalJump(SceneObject* object, Vec2 end, float power, int jumps,
                          float duration);
  // Jumps any Vec2 value.
  static Handle Jump(std::function<Vec2()> getter, std::function<void(Vec2)> setter, Vec2 end,
                     float power, int jumps, float duration);

  // Calls `fn` once after `seconds` of game time (real time with SetRealTime()).
  static Handle DelayedCall(float seconds, Callback fn);
  // A new, empty sequence: fill it with Append, Join, Insert, intervals and callbacks.
  static std::shared_ptr<engine::Sequence> Sequence();

  // ---- 2. Settings (before the tween starts; later calls are ignored unless noted) --------------

  // Shapes progress with `ease`.
  Handle SetEase(Ease ease);
  // Shapes progress with a custom curve (should map 0 to 0 and 1 to 1).
  Handle SetEase(std::function<float(float)> curve);
  // Waits `seconds` before starting (once, not before each loop).
  Handle SetDelay(float seconds);
  // Plays `loops` times in all (-1: endlessly), each new loop as `type` says.
  Handle SetLoops(int loops, LoopType type = LoopType::Restart);
  // Makes the end value an offset from the start value (read when the tween starts).
  Handle SetRelative(bool relative = true);
  // Turns the tween around: the value jumps now to the given end value (or to current + end when
  // `relative`) and tweens back to the current value.
  Handle From(bool relative = false);
  // Tags the tween so that Tweens::Kill(target) finds it (any pointer; may be changed any time).
  Handle SetTarget(const void* target);
  // Kills the tween (OnKill runs) at the first step after `object` is destroyed.
  Handle SetLink(const Object* object);
  // Runs on real, unscaled time (true) or on game time (false, the default). May change any time.
  Handle SetRealTime(bool realTime = true);
  // Called once, when the tween starts after its delay.
  Handle OnStart(Callback fn);
  // Called every step after the value was applied.
  Handle OnUpdate(Callback fn);
  // Called at the end of every loop (the last one too).
  Handle OnStepComplete(Callback fn);
  // Called once, when the tween reaches its end (also through Complete() / Kill(true)).
  Handle OnComplete(Callback fn);
  // Called once, when the tween dies: killed, or right after OnComplete.
  Handle OnKill(Callback fn);

  // ---- 3. Control and state -------------------------------------------------------------------

  // Stops the tween for good; with `complete`, it first jumps to its end (Complete()).
  void Kill(bool complete = false);
  // Jumps to the end, calls OnComplete and dies. An endless tween ends with its current loop.
  void Complete();
  // Freezes the tween where it is.
  void Pause();
  // Lets a paused tween go on.
  void Play();
  // Not yet completed or killed (a tween in a sequence: while its sequence is).
  bool IsActive() const;
  // Active and not paused.
  bool IsPlaying() const;
  // Seconds of one loop, without the delay.
  float Duration() const { return static_cast<float>(duration_); }

 protected:
  // ---- 4. Internals ---------------------------------------------------------------------------
  explicit Tween(double duration, Ease ease = kDefaultEase) : duration_(duration), ease_(ease) {}

  // Queues a new tween with the tween system; every factory returns through here.
  static Handle Launch(Handle tween);
  // Reads start values; called once, when the tween starts.
  virtual void Begin() {}
  // Applies the state at eased progress `eased` of the current loop (0 = start, 1 = end).
  virtual void Render(double eased, bool callbacks) = 0;
  // Puts nested tweens back at their start before a restarting loop (sequences).
  virtual void Rewind() {}
  // Turns the tween into a from-tween (value tweens); false when the kind has no from form.
  virtual bool MakeFrom(bool /*relative*/) { return false; }
  // Drops getters, setters and children once the tween is dead.
  virtual void Release() {}

  bool relative_ = false;

 private:
  friend class Tweens;
  friend class Sequence;

  // Moves the play head to `to` seconds (delay included) and applies that state, calling the
  // callbacks it passes when `callbacks`.
  void Goto(double to, bool callbacks);
  void RenderLoop(int64_t loop, double local, bool callbacks);
  void ReachEnd(bool callbacks);
  void Advance(float seconds);
  void Fire(const Callback& fn);
  void ReleaseAll();
  int64_t LoopAt(double seconds) const;
  // Seconds from start to end: delay plus all loops (infinite for endless loops).
  double TotalSpan() const;
  // Time a sequence reserves for it: delay plus all loops (one loop when endless).
  double SpanInSequence() const;
  const Tween* Root() const;
  bool Alive() const { return Root()->active_; }
  bool LinkDead() const { return link_ && !link_->alive; }
  bool CanConfigure(const char* what) const;

  double duration_;
  double delay_ = 0;
  double pos_ = 0;  // play head, seconds since the start of the delay
  int64_t loop_ = 0;
  int loops_ = 1;
  LoopType loop_type_ = LoopType::Restart;
  Ease ease_;
  std::function<float(float)> curve_;
  const void* target_ = nullptr;
  std::shared_ptr<Lifetime> link_;
  Tween* parent_ = nullptr;  // the sequence playing it, while that one lives
  bool nested_ = false;      // added to a sequence
  bool active_ = true;
  bool started_ = false;
  bool completed_ = false;
  bool paused_ = false;
  bool real_time_ = false;
  Callback on_start_, on_update_, on_step_complete_, on_complete_, on_kill_;
};

}  // namespace engine

#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/ValueTween.h"
