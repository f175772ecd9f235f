#include "engine/tween/Tweens.h"

#include <algorithm>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/tween/Tween.h"

namespace engine {
namespace {

struct Manager {
  std::vector<std::shared_ptr<Tween>> tweens;  // top-level tweens, in creation order
  std::vector<std::shared_ptr<Tween>> dead;    // reused while cleaning up
  int busy = 0;                                // stepping, calling back or cleaning up
  bool dirty = false;                          // some tween died or joined a sequence
};

Manager& M() {
  static Manager* manager = new Manager();  // never destroyed: callbacks may outlive main
  return *manager;
}

void Register() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  Engine::AddSystem(
      "tweens", Tweens::kSystemOrder,
      [] { Tweens::Step(Time::DeltaTime(), Time::UnscaledDeltaTime()); }, [] { Tweens::Clear(); });
}

// Registered when the program loads, so that a first tween made by another engine system while
// the systems run cannot add a system in the middle of that walk. Add() registers too.
[[maybe_unused]] const bool g_registered = (Register(), true);

// Calls `fn` for each live top-level tween present when the walk began.
template <class Fn>
void ForEachLive(Fn fn) {
  Manager& m = M();
  const size_t count = m.tweens.size();
  for (size_t i = 0; i < count; ++i) {
    Tween* t = m.tweens[i].get();  // re-read: callbacks may grow the list
    fn(t);
  }
}

}  // namespace

Tweens::Busy::Busy() { ++M().busy; }
Tweens::Busy::~Busy() { --M().busy; }

void Tweens::Add(std::shared_ptr<Tween> tween) {
  Register();
  M().tweens.push_back(std::move(tween));
}

void Tweens::MarkDirty() { M().dirty = true; }

void Tweens::Compact() {
  Manager& m = M();
  if (m.busy > 0 || !m.dirty) return;
  m.dirty = false;
  Busy busy;
  for (auto& t : m.tweens) {
    if (!t->active_) m.dead.push_back(std::move(t));
    else if (t->nested_) t.reset();  // its sequence owns it now
  }
  std::erase(m.tweens, nullptr);
  // The list is whole again before any captured object is destroyed.
  for (auto& t : m.dead) t->ReleaseAll();
  m.dead.clear();
}

void Tweens::Step(float deltaTime, float unscaledDeltaTime) {
  {
    Busy busy;
    ForEachLive([&](Tween* t) {
      if (!t->active_ || t->nested_) return;
      if (t->LinkDead()) {
        t->Kill();
        return;
      }
      if (!t->paused_) t->Advance(t->real_time_ ? unscaledDeltaTime : deltaTime);
    });
  }
  Compact();
}

int Tweens::Kill(const void* target, bool complete) {
  if (!target) return 0;
  int count = 0;
  {
    Busy busy;
    ForEachLive([&](Tween* t) {
      if (!t->active_ || t->nested_ || t->target_ != target) return;
      t->Kill(complete);
      ++count;
    });
  }
  Compact();
  return count;
}

int Tweens::KillAll(bool complete) {
  int count = 0;
  {
    Busy busy;
    ForEachLive([&](Tween* t) {
      if (!t->active_ || t->nested_) return;
      t->Kill(complete);
      ++count;
    });
  }
  Compact();
  return count;
}

bool Tweens::IsTweening(const void* target) {
  if (!target) return false;
  return std::any_of(M().tweens.begin(), M().tweens.end(), [&](const auto& t) {
    return t && t->active_ && !t->nested_ && t->target_ == target;
  });
}

int Tweens::ActiveCount() {
  return static_cast<int>(std::count_if(M().tweens.begin(), M().tweens.end(), [](const auto& t) {
    return t && t->active_ && !t->nested_;
  }));
}

void Tweens::Clear() {
  Manager& m = M();
  for (auto& t : m.tweens) t->active_ = false;
  m.dirty = true;
  Compact();  // deferred to the end of the step when called from inside one
}

}  // namespace engine
