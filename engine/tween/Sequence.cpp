/*
 * Collects tweens and callbacks with their start times, then plays them by moving one play head
 * over the list. While building, the add methods place items and keep duration_ at the latest end;
 * the first step sorts the items, and after that Render hands the time to the nested tweens
 * through their own Goto. Releasing or destroying the sequence also ends its nested tweens.
 */
#include "engine/tween/Sequence.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"

namespace engine {

Sequence::Sequence(Key) : Tween(0, Ease::Linear) {}

Sequence::~Sequence() { DetachChildren(); }

// ---- Building ----------------------------------------------------------------------------------

bool Sequence::CanBuild(const char* what) const {
  if (!started_ && active_) return true;
  Log::Error(std::string("Sequence::") + what + " refused: the sequence has " +
             (active_ ? "started" : "ended"));
  return false;
}

bool Sequence::CanAdd(const Tween* tween, const char* what) const {
  if (!CanBuild(what)) return false;
  const char* why = nullptr;
  if (!tween) {
    why = "no tween";
  } else if (tween->nested_) {
    why = "the tween is already in a sequence";
  } else if (tween->started_ || !tween->active_) {
    why = "the tween has started";
  } else {
    // Walking up the parents also catches an outer sequence being added to one nested inside it.
    for (const Tween* t = this; t; t = t->parent_)
      if (t == tween) why = "a sequence cannot hold itself";
  }
  if (why) Log::Error(std::string("Sequence::") + what + " refused: " + why);
  return !why;
}

std::shared_ptr<Sequence> Sequence::Add(double at, Handle tween, bool join) {
  at = std::max(0.0, at);
  if (tween->loops_ < 0)
    Log::Warning("Sequence: an endless tween plays a single loop inside a sequence");
  tween->nested_ = true;
  tween->parent_ = this;
  Tweens::MarkDirty();  // the tween system lets go of it
  // The span is counted once, here, which is why SetDelay and SetLoops refuse a nested tween. With
  // 0.3 s in the sequence, joining a 0.5 s tween at 0 makes duration_ 0.5, and the next Append
  // starts there.
  duration_ = std::max(duration_, at + tween->SpanInSequence());
  items_.push_back({at, std::move(tween), {}});
  if (!join) last_at_ = at;
  return Self();
}

std::shared_ptr<Sequence> Sequence::Append(Handle tween) {
  if (!CanAdd(tween.get(), "Append")) return Self();
  return Add(duration_, std::move(tween), false);
}

std::shared_ptr<Sequence> Sequence::Join(Handle tween) {
  if (!CanAdd(tween.get(), "Join")) return Self();
  return Add(last_at_, std::move(tween), true);
}

std::shared_ptr<Sequence> Sequence::Insert(float seconds, Handle tween) {
  if (!CanAdd(tween.get(), "Insert")) return Self();
  return Add(seconds, std::move(tween), false);
}

std::shared_ptr<Sequence> Sequence::AppendInterval(float seconds) {
  if (CanBuild("AppendInterval")) {
    // A Join after this starts together with the wait, not after it.
    last_at_ = duration_;
    duration_ += std::max(0.f, seconds);
  }
  return Self();
}

std::shared_ptr<Sequence> Sequence::PrependInterval(float seconds) {
  if (CanBuild("PrependInterval") && seconds > 0) {
    for (auto& item : items_) item.at += seconds;
    last_at_ += seconds;
    duration_ += seconds;
  }
  return Self();
}

std::shared_ptr<Sequence> Sequence::AppendCallback(Callback fn) {
  return InsertCallback(static_cast<float>(duration_), std::move(fn));
}

std::shared_ptr<Sequence> Sequence::InsertCallback(float seconds, Callback fn) {
  if (CanBuild("InsertCallback")) {
    const double at = std::max(0.f, seconds);
    items_.push_back({at, nullptr, std::move(fn)});
    duration_ = std::max(duration_, at);
    last_at_ = at;
  }
  return Self();
}

// ---- Playing -----------------------------------------------------------------------------------

void Sequence::Begin() {
  std::stable_sort(items_.begin(), items_.end(),
                   [](const Item& a, const Item& b) { return a.at < b.at; });
}

void Sequence::Render(double eased, bool callbacks) {
  // An overshooting ease would carry the play head past the ends, so it is clamped.
  const double t = std::clamp(eased * duration_, 0.0, duration_);
  const double prev = time_;
  time_ = t;
  if (t >= prev) {
    for (size_t i = 0; i < items_.size(); ++i)
      if (!Visit(items_[i], prev, t, true, callbacks)) return;
  } else {
    for (size_t i = items_.size(); i-- > 0;)
      if (!Visit(items_[i], prev, t, false, callbacks)) return;
  }
}

bool Sequence::Visit(Item& item, double prev, double t, bool forward, bool callbacks) {
  if (!item.tween) {
    // A step leaves out its starting time and includes its final one: a callback at 0.5 fires on
    // the step from 0.4 to 0.5 and not again from 0.5 to 0.6. The -1 in time_ lets a callback at 0
    // fire on the first step.
    const bool crossed = forward ? prev < item.at && item.at <= t : t <= item.at && item.at < prev;
    if (crossed && callbacks) Fire(item.callback);
  } else {
    Tween& child = *item.tween;
    // A tween not yet reached must stay unstarted, because starting it reads its start value. One
    // that has started gets a negative time when the head moves back before it, and Goto clamps
    // that to 0.
    if (child.LinkDead() || (t < item.at && !child.started_)) return true;
    child.Goto(t - item.at, callbacks);
  }
  return Alive();
}

void Sequence::Rewind() {
  // Goes from last to first: when two tweens drive the same property, the earlier one then writes
  // its start value last and wins.
  for (size_t i = items_.size(); i-- > 0;) {
    Tween* child = items_[i].tween.get();
    if (child && child->started_ && !child->LinkDead()) child->Goto(0, false);
  }
  time_ = -1;
}

void Sequence::Release() {
  DetachChildren();
  items_.clear();
}

void Sequence::DetachChildren() {
  for (auto& item : items_) {
    if (!item.tween || item.tween->parent_ != this) continue;
    // The parent pointer is cleared because a caller may still hold the child after this sequence
    // is gone. The child's on_kill_ is dropped without being called.
    item.tween->parent_ = nullptr;
    item.tween->active_ = false;
    item.tween->ReleaseAll();
  }
}

}  // namespace engine
