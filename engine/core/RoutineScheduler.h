#pragma once
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {

// What the scheduler knows of one running routine: its frame, the innermost coroutine to resume
// and what that coroutine waits for.
struct RoutineState {
  uint64_t id = 0;
  const void* owner = nullptr;  // the component that started it, or null
  std::weak_ptr<Lifetime> owner_lifetime;
  bool has_owner = false;
  Routine::Handle root;
  std::coroutine_handle<> current;
  WaitKind wait = WaitKind::None;
  double due = 0;  // game or real time, by `wait`
  std::function<bool()> predicate;
  uint64_t resume_frame = 0;  // first frame (Time::FrameCount) it may resume in
  bool running = false;
  bool stop_requested = false;
};

// Runs every routine of the engine. Routines are stepped once per frame in start order.
class RoutineScheduler {
 public:
  ~RoutineScheduler();

  // Takes ownership of `routine` and runs it up to its first wait.
  RoutineHandle Start(Routine routine, const void* owner, std::weak_ptr<Lifetime> ownerLife,
                      bool hasOwner);
  // Stops one routine; ignores handles that already ended.
  void Stop(RoutineHandle handle);
  // Stops every routine started by `owner`.
  void StopOwnedBy(const void* owner);
  // Stops every routine.
  void StopAll();
  // True while the routine has not ended.
  bool IsRunning(RoutineHandle handle) const;
  // Resumes every routine whose wait is over.
  void Step();
  // Earliest game-time or real-time due among timed waits (for fast-forwarding).
  std::optional<double> NextGameDue() const;
  std::optional<double> NextRealDue() const;
  int Count() const;

 private:
  void Resume(RoutineState& state);
  void Finish(size_t index);
  void Compact();

  std::vector<std::unique_ptr<RoutineState>> routines_;
  uint64_t next_id_ = 1;
  int stepping_ = 0;
};

}  // namespace engine
