/*
 * Moves control between nested coroutines and records what the running one waits for. The root's
 * state tracks the innermost coroutine as current: awaiting a child moves it down, the child's end
 * moves it back to the parent.
 */
#include "engine/core/Routine.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Time.h"

namespace engine {

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
  auto& p = h.promise();
  if (p.continuation) {
    if (p.root) p.root->current = p.continuation;
    return p.continuation;
  }
  // An outermost routine has no continuation, so control returns to whoever resumed it.
  return std::noop_coroutine();
}

// The exception stops here, so an awaiting parent carries on as if the child had ended normally.
void Routine::promise_type::unhandled_exception() {
  try {
    throw;
  } catch (const std::exception& e) {
    Log::Error(std::string("routine ended by exception: ") + e.what());
  } catch (...) {
    Log::Error("routine ended by an unknown exception");
  }
}

std::coroutine_handle<> Routine::NestedAwaiter::await_suspend(Handle parent) noexcept {
  auto& cp = child.promise();
  cp.root = parent.promise().root;
  cp.continuation = parent;
  if (cp.root) {
    cp.root->current = child;
    cp.root->wait = WaitKind::None;
  }
  return child;
}

void WaitAwaiter::await_suspend(Routine::Handle h) noexcept {
  RoutineState* root = h.promise().root;
  if (!root) return;
  root->current = h;
  root->wait = kind;
  // Never resume in the frame that suspended it.
  root->resume_frame = Time::FrameCount() + (Engine::InFrame() ? 1 : 0);
  // Assigned for every kind, so a timed wait also clears the predicate of an earlier WaitUntil.
  root->predicate = std::move(predicate);
  if (kind == WaitKind::GameSeconds) root->due = Time::GameTime() + seconds;
  if (kind == WaitKind::RealSeconds) root->due = Time::RealTime() + seconds;
}

}  // namespace engine
