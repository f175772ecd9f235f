/*
 * Drives coroutines from one wait to the next. Start runs a routine to its first suspension and
 * keeps it in a list; Step then walks that list in order, drops routines whose owner is gone and
 * resumes those whose wait is over. Ended slots are only nulled, and Compact erases them when no
 * Step is on the stack, so the indices Step works with stay valid. A routine stopped from its own
 * code is flagged, and Start or Step ends it once it suspends.
 */
#include "engine/core/RoutineScheduler.h"

#include <algorithm>

#include "engine/core/Time.h"

namespace engine {

RoutineScheduler::~RoutineScheduler() { StopAll(); }

RoutineHandle RoutineScheduler::Start(Routine routine, const void* owner,
                                      std::weak_ptr<Lifetime> ownerLife, bool hasOwner) {
  if (!routine.Valid()) return {};
  auto state = std::make_unique<RoutineState>();
  state->id = next_id_++;
  state->owner = owner;
  state->owner_lifetime = std::move(ownerLife);
  state->has_owner = hasOwner;
  state->root = routine.Release();
  state->root.promise().root = state.get();
  state->current = state->root;
  // The state lives on the heap behind a unique_ptr, so this reference stays valid when the list
  // grows because the routine starts others during its first run.
  RoutineState& ref = *state;
  routines_.push_back(std::move(state));
  const RoutineHandle handle{ref.id};
  Resume(ref);
  if (ref.stop_requested || ref.root.done()) {
    ref.stop_requested = false;
    Stop(handle);
    return handle;
  }
  if (stepping_ == 0) Compact();
  return handle;
}

void RoutineScheduler::Resume(RoutineState& state) {
  state.running = true;
  // Cleared before resuming, so a coroutine that suspends without setting a wait counts as ready
  // later instead of repeating its old wait.
  state.wait = WaitKind::None;
  state.current.resume();
  state.running = false;
}

// Frees the frame and nulls the slot. Destroying a coroutine that is still executing is undefined
// behaviour, so a running one is only marked.
void RoutineScheduler::Finish(size_t index) {
  auto& state = routines_[index];
  if (!state) return;
  if (state->running) {  // stopped from inside itself: end at its next suspension
    state->stop_requested = true;
    return;
  }
  if (state->root) state->root.destroy();
  state.reset();
}

void RoutineScheduler::Stop(RoutineHandle handle) {
  for (size_t i = 0; i < routines_.size(); ++i) {
    if (routines_[i] && routines_[i]->id == handle.id) Finish(i);
  }
  if (stepping_ == 0) Compact();
}

void RoutineScheduler::StopOwnedBy(const void* owner) {
  for (size_t i = 0; i < routines_.size(); ++i) {
    if (routines_[i] && routines_[i]->has_owner && routines_[i]->owner == owner) Finish(i);
  }
  if (stepping_ == 0) Compact();
}

void RoutineScheduler::StopAll() {
  for (size_t i = 0; i < routines_.size(); ++i) Finish(i);
  if (stepping_ == 0) Compact();
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
  return std::any_of(routines_.begin(), routines_.end(), [&](const auto& r) {
    return r && r->id == handle.id && !r->stop_requested;
  });
}

void RoutineScheduler::Step() {
  ++stepping_;
  const uint64_t frame = Time::FrameCount();
  const size_t count = routines_.size();  // routines started in this pass wait for the next
  for (size_t i = 0; i < count; ++i) {
    RoutineState* s = routines_[i].get();
    if (!s) continue;
    // An empty weak_ptr fails to lock just like one whose owner has gone, so has_owner is what
    // keeps ownerless routines from being dropped here.
    if (s->has_owner) {
      auto life = s->owner_lifetime.lock();
      if (!life || !life->alive) {
        Finish(i);
        continue;
      }
    }
    if (frame < s->resume_frame) continue;
    bool ready = false;
    switch (s->wait) {
      case WaitKind::None:
      case WaitKind::NextFrame: ready = true; break;
      // The tolerance absorbs rounding in summed frame times: ten steps of 0.1 add up to
      // 0.9999999999999999, which still meets a due of 1.0.
      case WaitKind::GameSeconds: ready = Time::GameTime() >= s->due - 1e-9; break;
      case WaitKind::RealSeconds: ready = Time::RealTime() >= s->due - 1e-9; break;
      case WaitKind::Until: ready = !s->predicate || s->predicate(); break;
    }
    if (!ready) continue;
    Resume(*s);
    if (s->stop_requested || s->root.done()) {
      s->stop_requested = false;
      Finish(i);
    }
  }
  --stepping_;
  if (stepping_ == 0) Compact();
}

void RoutineScheduler::Compact() {
  std::erase_if(routines_, [](const auto& r) { return !r; });
}

std::optional<double> RoutineScheduler::NextGameDue() const {
  std::optional<double> best;
  for (const auto& r : routines_) {
    if (r && r->wait == WaitKind::GameSeconds && (!best || r->due < *best)) best = r->due;
  }
  return best;
}

std::optional<double> RoutineScheduler::NextRealDue() const {
  std::optional<double> best;
  for (const auto& r : routines_) {
    if (r && r->wait == WaitKind::RealSeconds && (!best || r->due < *best)) best = r->due;
  }
  return best;
}

int RoutineScheduler::Count() const {
  return static_cast<int>(std::count_if(routines_.begin(), routines_.end(),
                                        [](const auto& r) { return r != nullptr; }));
}

}  // namespace engine
