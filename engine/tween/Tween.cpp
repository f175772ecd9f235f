/*
 * Creates tweens, holds their settings and moves their play head. Factories register a tween with
 * Tweens, and settings that shape playback are taken until it starts. Advance, Complete or a
 * parent sequence then calls Goto with a position in seconds that includes the delay; Goto picks
 * the loop, RenderLoop turns the time within it into an eased share, and the subclass applies that
 * in Render. Callbacks may end the tween, so Goto tests Alive() before it plays on. A nested tween
 * is driven by its sequence and ignores Kill, Complete, Pause and Play.
 */
#include "engine/tween/Tween.h"

// Index
//   1. Factories
//   2. Settings
//   3. Control
//   4. Playing: the play head, loops and callbacks

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/JumpTween.h"
#include "engine/tween/ShakeTween.h"

namespace engine {
namespace {

// Play-head slack: float frame times summed over a second drift by ~1e-7 s.
constexpr double kEps = 1e-5;

// Transform tweens tag and link their object and touch it only while it lives.
Tween::Handle TagObject(Tween::Handle t, SceneObject* object, const char* what) {
  if (!object) Log::Warning(std::string("Tween::") + what + ": no object; the tween does nothing");
  // A null object still gives back a tween, so calls chained to a factory have a handle to work
  // on.
  return t->SetTarget(object)->SetLink(object);
}

}  // namespace

// ---- 1. Factories ------------------------------------------------------------------------------

Tween::Handle Tween::Launch(Handle tween) {
  Tweens::Add(tween);
  return tween;
}

// Getter and setter hold their own Ptr and test it when called, so an object that has died is
// neither read nor written; the getter then returns a neutral value. The other object factories
// follow this pattern.
Tween::Handle Tween::Move(SceneObject* object, Vec2 end, float duration) {
  Ptr<SceneObject> p(object);
  return TagObject(To([p] { return p ? p->WorldPosition() : Vec2{}; },
                      [p](Vec2 v) { if (p) p->SetWorldPosition(v); }, end, duration),
                   object, "Move");
}

Tween::Handle Tween::LocalMove(SceneObject* object, Vec2 end, float duration) {
  Ptr<SceneObject> p(object);
  return TagObject(To([p] { return p ? p->Position() : Vec2{}; },
                      [p](Vec2 v) { if (p) p->SetPosition(v); }, end, duration),
                   object, "LocalMove");
}

Tween::Handle Tween::Scale(SceneObject* object, Vec2 end, float duration) {
  Ptr<SceneObject> p(object);
  return TagObject(To([p] { return p ? p->Scale() : Vec2{1, 1}; },
                      [p](Vec2 v) { if (p) p->SetScale(v); }, end, duration),
                   object, "Scale");
}

Tween::Handle Tween::Scale(SceneObject* object, float end, float duration) {
  return Scale(object, Vec2{end, end}, duration);
}

Tween::Handle Tween::Rotate(SceneObject* object, float degrees, float duration) {
  Ptr<SceneObject> p(object);
  return TagObject(To([p] { return p ? p->Rotation() : 0.f; },
                      [p](float r) { if (p) p->SetRotation(r); }, degrees, duration),
                   object, "Rotate");
}

Tween::Handle Tween::Shake(std::function<Vec2()> getter, std::function<void(Vec2)> setter,
                           float duration, Vec2 strength, int vibrato, float randomness,
                           bool fadeOut) {
  return Launch(std::make_shared<ShakeTween>(std::move(getter), std::move(setter), duration,
                                             strength, vibrato, randomness, fadeOut));
}

// The wrappers test g and s themselves, because ShakeTween sees a filled std::function even when
// the caller passed an empty one.
Tween::Handle Tween::Shake(std::function<float()> getter, std::function<void(float)> setter,
                           float duration, float strength, int vibrato, float randomness,
                           bool fadeOut) {
  // A one-axis shake: the x of a two-axis one.
  return Shake([g = std::move(getter)] { return Vec2{g ? g() : 0.f, 0}; },
               [s = std::move(setter)](Vec2 v) { if (s) s(v.x); }, duration,
               Vec2{strength, 0}, vibrato, randomness, fadeOut);
}

Tween::Handle Tween::ShakePosition(SceneObject* object, float duration, Vec2 strength,
                                   int vibrato, float randomness, bool fadeOut) {
  Ptr<SceneObject> p(object);
  return TagObject(Shake([p] { return p ? p->Position() : Vec2{}; },
                         [p](Vec2 v) { if (p) p->SetPosition(v); }, duration, strength, vibrato,
                         randomness, fadeOut),
                   object, "ShakePosition");
}

Tween::Handle Tween::ShakePosition(SceneObject* object, float duration, float strength,
                                   int vibrato, float randomness, bool fadeOut) {
  return ShakePosition(object, duration, Vec2{strength, strength}, vibrato, randomness, fadeOut);
}

Tween::Handle Tween::ShakeScale(SceneObject* object, float duration, Vec2 strength, int vibrato,
                                float randomness, bool fadeOut) {
  Ptr<SceneObject> p(object);
  return TagObject(Shake([p] { return p ? p->Scale() : Vec2{1, 1}; },
                         [p](Vec2 v) { if (p) p->SetScale(v); }, duration, strength, vibrato,
                         randomness, fadeOut),
                   object, "ShakeScale");
}

Tween::Handle Tween::ShakeScale(SceneObject* object, float duration, float strength, int vibrato,
                                float randomness, bool fadeOut) {
  return ShakeScale(object, duration, Vec2{strength, strength}, vibrato, randomness, fadeOut);
}

// The explicit std::function types select the one-axis Shake.
Tween::Handle Tween::ShakeRotation(SceneObject* object, float duration, float strength,
                                   int vibrato, float randomness, bool fadeOut) {
  Ptr<SceneObject> p(object);
  return TagObject(Shake(std::function<float()>([p] { return p ? p->Rotation() : 0.f; }),
                         std::function<void(float)>([p](float r) { if (p) p->SetRotation(r); }),
                         duration, strength, vibrato, randomness, fadeOut),
                   object, "ShakeRotation");
}

Tween::Handle Tween::Jump(std::function<Vec2()> getter, std::function<void(Vec2)> setter,
                          Vec2 end, float power, int jumps, float duration) {
  return Launch(std::make_shared<JumpTween>(std::move(getter), std::move(setter), end, power,
                                            jumps, duration));
}

Tween::Handle Tween::Jump(SceneObject* object, Vec2 end, float power, int jumps,
                          float duration) {
  Ptr<SceneObject> p(object);
  return TagObject(Jump([p] { return p ? p->WorldPosition() : Vec2{}; },
                        [p](Vec2 v) { if (p) p->SetWorldPosition(v); }, end, power, jumps,
                        duration),
                   object, "Jump");
}

Tween::Handle Tween::LocalJump(SceneObject* object, Vec2 end, float power, int jumps,
                               float duration) {
  Ptr<SceneObject> p(object);
  return TagObject(Jump([p] { return p ? p->Position() : Vec2{}; },
                        [p](Vec2 v) { if (p) p->SetPosition(v); }, end, power, jumps, duration),
                   object, "LocalJump");
}

Tween::Handle Tween::DelayedCall(float seconds, Callback fn) {
  // Seconds of 0 or less leave the sequence without length; the callback then sits at 0 and fires
  // on the first step.
  auto s = Sequence();
  s->AppendInterval(seconds)->AppendCallback(std::move(fn));
  return s;
}

std::shared_ptr<engine::Sequence> Tween::Sequence() {
  auto s = std::make_shared<engine::Sequence>(engine::Sequence::Key{});
  Launch(s);
  return s;
}

// ---- 2. Settings -------------------------------------------------------------------------------

bool Tween::CanConfigure(const char* what) const {
  // Playback is computed from the guarded settings, so changing them halfway would make the value
  // jump. Target, link, real time and the callbacks do not ask here and can be set later too.
  if (!started_ && active_) return true;
  Log::Warning(std::string("Tween::") + what + " ignored: the tween has " +
               (active_ ? "started" : "ended"));
  return false;
}

Tween::Handle Tween::SetEase(Ease ease) {
  if (CanConfigure("SetEase")) {
    ease_ = ease;
    // RenderLoop prefers curve_ over ease_, so an old curve must go for the named one to take
    // effect.
    curve_ = nullptr;
  }
  return shared_from_this();
}

Tween::Handle Tween::SetEase(std::function<float(float)> curve) {
  if (CanConfigure("SetEase")) curve_ = std::move(curve);
  return shared_from_this();
}

Tween::Handle Tween::SetDelay(float seconds) {
  if (nested_) {
    Log::Warning("Tween::SetDelay ignored: the tween is already in a sequence");
  } else if (CanConfigure("SetDelay")) {
    delay_ = std::max(0.f, seconds);
  }
  return shared_from_this();
}

Tween::Handle Tween::SetLoops(int loops, LoopType type) {
  if (nested_) {
    Log::Warning("Tween::SetLoops ignored: the tween is already in a sequence");
  } else if (CanConfigure("SetLoops")) {
    // Endless is stored as -1 whatever negative number came in, and 0 becomes one loop.
    loops_ = loops < 0 ? -1 : std::max(1, loops);
    loop_type_ = type;
  }
  return shared_from_this();
}

Tween::Handle Tween::SetRelative(bool relative) {
  if (CanConfigure("SetRelative")) relative_ = relative;
  return shared_from_this();
}

Tween::Handle Tween::From(bool relative) {
  if (CanConfigure("From") && !MakeFrom(relative))
    Log::Warning("Tween::From ignored: this kind of tween has no from form");
  return shared_from_this();
}

Tween::Handle Tween::SetTarget(const void* target) {
  target_ = target;
  return shared_from_this();
}

Tween::Handle Tween::SetLink(const Object* object) {
  link_ = object ? object->GetLifetime() : nullptr;
  return shared_from_this();
}

Tween::Handle Tween::SetRealTime(bool realTime) {
  real_time_ = realTime;
  return shared_from_this();
}

Tween::Handle Tween::OnStart(Callback fn) {
  on_start_ = std::move(fn);
  return shared_from_this();
}
Tween::Handle Tween::OnUpdate(Callback fn) {
  on_update_ = std::move(fn);
  return shared_from_this();
}
Tween::Handle Tween::OnStepComplete(Callback fn) {
  on_step_complete_ = std::move(fn);
  return shared_from_this();
}
Tween::Handle Tween::OnComplete(Callback fn) {
  on_complete_ = std::move(fn);
  return shared_from_this();
}
Tween::Handle Tween::OnKill(Callback fn) {
  on_kill_ = std::move(fn);
  return shared_from_this();
}

// ---- 3. Control --------------------------------------------------------------------------------

void Tween::Kill(bool complete) {
  if (!active_ || nested_) return;
  if (complete) {
    Complete();
    return;
  }
  active_ = false;
  Tweens::MarkDirty();
  Fire(on_kill_);
}

void Tween::Complete() {
  if (!active_ || nested_) return;
  // An endless tween completes at the end of its current loop: delay 0.5, duration 2 and loop_ 3
  // give 0.5 + 4 * 2 = 8.5.
  const double end =
      loops_ >= 0 ? TotalSpan() : delay_ + static_cast<double>(loop_ + 1) * duration_;
  // A tween that has not started yet is started by this call, so on_start_ still comes before
  // on_complete_.
  Goto(end, true);
  if (active_) ReachEnd(true);  // endless: Goto stopped at the end of the loop
}

void Tween::Pause() {
  if (!nested_) paused_ = true;
}

void Tween::Play() {
  if (!nested_) paused_ = false;
}

bool Tween::IsActive() const { return Alive(); }

bool Tween::IsPlaying() const {
  // Pausing acts on the outermost sequence, so a nested tween answers with the state of its root.
  const Tween* r = Root();
  return r->active_ && !r->paused_;
}

// ---- 4. Playing --------------------------------------------------------------------------------

const Tween* Tween::Root() const {
  const Tween* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}

double Tween::TotalSpan() const {
  // Infinity keeps Goto from clamping an endless tween. One without a duration gets a finite span
  // instead and ends right after its delay.
  if (loops_ < 0 && duration_ > 0) return std::numeric_limits<double>::infinity();
  return delay_ + std::max(0.0, duration_) * std::max(1, loops_);
}

// Like TotalSpan, but endless counts as one loop, since a sequence needs a finite length. Delay 1,
// duration 2 and 3 loops give 7.
double Tween::SpanInSequence() const {
  return delay_ + std::max(0.0, duration_) * std::max(1, loops_);
}

int64_t Tween::LoopAt(double t) const {
  // Here t counts from the end of the delay. With duration 2, t = 2 still belongs to loop 0 and t
  // = 2.5 to loop 1.
  if (t <= 0 || duration_ <= 0) return 0;
  auto k = static_cast<int64_t>(std::floor(t / duration_));
  if (k > 0 && t - static_cast<double>(k) * duration_ <= kEps) --k;  // a loop's end is its own
  if (loops_ >= 0 && k > loops_ - 1) k = loops_ - 1;
  return k;
}

void Tween::Advance(float seconds) {
  // A step of zero time does nothing, so it does not start the tween either.
  if (seconds > 0) Goto(pos_ + seconds, true);
}

void Tween::Fire(const Callback& fn) {
  if (!fn) return;
  // The function is a member of the tween, and releasing the tween would clear it while it runs.
  Tweens::Busy busy;
  fn();
}

void Tween::Goto(double to, bool callbacks) {
  Tweens::Busy busy;  // nothing is released while this runs
  to = std::clamp(to, 0.0, TotalSpan());
  // An unstarted tween must pass even at its present position, or it could not start at 0.
  if (started_ && to == pos_) return;
  pos_ = to;

  if (to + kEps < delay_) {  // within the delay
    if (started_) {          // a sequence rewinding it: back to the very start
      loop_ = 0;
      completed_ = false;
      RenderLoop(0, 0, false);
    }
    return;
  }
  if (!started_) {
    // Set before Begin and on_start_, so the start value is read once and the settings guarded by
    // CanConfigure are refused from inside the callback.
    started_ = true;
    Begin();
    if (callbacks) Fire(on_start_);
    if (!Alive()) return;
  }

  const double t = std::max(0.0, to - delay_);
  bool atEnd = true;
  if (duration_ <= 0) {
    RenderLoop(0, 0, callbacks);  // an instant tween: straight to the end
  } else {
    // The slack lets a total that falls just short count as the end; local then becomes exactly
    // duration_, so the tween finishes on its final value.
    atEnd = loops_ >= 0 && t >= loops_ * duration_ - kEps;
    const int64_t loop = atEnd ? loops_ - 1 : LoopAt(t);
    const double local =
        atEnd ? duration_ : std::clamp(t - static_cast<double>(loop) * duration_, 0.0, duration_);
    // With duration 1 and 5 loops, a step from loop 0 to t = 3.4 renders the end of loop 0, calls
    // on_step_complete_ once and goes on at 0.4 in loop 3. The end comes before Rewind so that a
    // sequence plays its remaining items first.
    if (loop > loop_) {  // passed the end of the current loop (frames longer than a loop skip)
      RenderLoop(loop_, duration_, callbacks);
      if (!Alive()) return;
      if (callbacks) Fire(on_step_complete_);
      if (!Alive()) return;
      loop_ = loop;
      // Yoyo is not rewound, because its next loop runs back from the end.
      if (loop_type_ == LoopType::Restart) Rewind();
      if (!Alive()) return;
    } else if (loop < loop_) {  // moved back over a loop start (inside a rewinding sequence)
      RenderLoop(loop_, 0, callbacks);
      if (!Alive()) return;
      loop_ = loop;
    }
    RenderLoop(loop_, local, callbacks);
  }
  if (!Alive()) return;
  if (callbacks) Fire(on_update_);
  if (!Alive()) return;
  if (atEnd) {
    ReachEnd(callbacks);
  } else {
    // Lets a nested tween that was moved back complete again.
    completed_ = false;
  }
}

void Tween::RenderLoop(int64_t loop, double local, bool callbacks) {
  double f = duration_ > 0 ? local / duration_ : 1;
  // Odd loops run backwards: in loop 1, local 0.5 of duration 2 gives f = 0.25, turned into 0.75.
  if (loop_type_ == LoopType::Yoyo && (loop & 1)) f = 1 - f;
  double eased = f;  // Linear stays in double: sequences place their items by it
  if (curve_) {
    // The ends are fixed, so a custom curve that misses 0 or 1 there still starts and ends on the
    // tween's values.
    eased = f <= 0 ? 0.0 : f >= 1 ? 1.0 : curve_(static_cast<float>(f));
  } else if (ease_ != Ease::Linear) {
    eased = ApplyEase(ease_, static_cast<float>(f));
  }
  Render(eased, callbacks);
}

void Tween::ReachEnd(bool callbacks) {
  if (completed_) return;
  completed_ = true;
  if (nested_) {  // the sequence goes on and may play it again
    if (callbacks) Fire(on_step_complete_);
    if (callbacks && Alive()) Fire(on_complete_);
    return;
  }
  // Inactive before the callbacks run, so a Kill or Complete from inside them returns at once.
  // on_kill_ is called even when callbacks is false.
  active_ = false;
  Tweens::MarkDirty();
  if (callbacks) {
    Fire(on_step_complete_);
    Fire(on_complete_);
  }
  Fire(on_kill_);
}

void Tween::ReleaseAll() {
  // A callback may hold the tween's own handle; dropping the functions breaks that cycle so the
  // memory can be freed.
  on_start_ = on_update_ = on_step_complete_ = on_complete_ = on_kill_ = nullptr;
  curve_ = nullptr;
  Release();
}

}  // namespace engine
