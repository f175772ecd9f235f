/*
 * Keeps a component's enabled flag in step with its hooks, and forwards routines and delayed calls
 * to the engine's shared schedulers. The component's address serves there as the owner key, and
 * its lifetime is passed along when something is started.
 */
#include "engine/core/Component.h"

#include "engine/core/DelayedCalls.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace engine {

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  // Outside a frame, a hook that destroys this component would otherwise free it while this method
  // is still running; the scope holds the flush back until return.
  Engine::CallbackScope scope;
  enabled_ = enabled;
  // On an inactive object only the flag changes and no hook runs.
  if (!owner_ || !owner_->ActiveInHierarchy() || destroy_pending_) return;
  // Checking enable_called_ keeps OnEnable and OnDisable strictly alternating.
  if (enabled && !enable_called_) SceneObject::EnableComponent(*this);
  if (!enabled && enable_called_) SceneObject::DisableComponent(*this);
}

bool Component::IsActiveAndEnabled() const {
  return enabled_ && !destroy_pending_ && owner_ && owner_->ActiveInHierarchy() && enable_called_;
}

RoutineHandle Component::StartRoutine(Routine routine) {
  if (!IsActiveAndEnabled()) {
    Log::Error("routine not started: " + (owner_ ? owner_->Path() : std::string("?")) +
               " is not active");
    return {};
  }
  return Engine::Routines().Start(std::move(routine), this, GetLifetime(), true);
}

void Component::StopRoutine(RoutineHandle handle) { Engine::Routines().Stop(handle); }
void Component::StopAllRoutines() { Engine::Routines().StopOwnedBy(this); }
bool Component::IsRunning(RoutineHandle handle) const { return Engine::Routines().IsRunning(handle); }

void Component::Invoke(std::string name, double seconds, std::function<void()> fn) {
  // A repeat rate of 0 means once: 2 seconds asked for at game time 10 is due at 12.
  Engine::Calls().Add(this, GetLifetime(), std::move(name), Time::GameTime() + seconds, 0,
                      std::move(fn));
}

void Component::InvokeRepeating(std::string name, double delay, double rate,
                                std::function<void()> fn) {
  // A zero or negative rate also runs just once.
  Engine::Calls().Add(this, GetLifetime(), std::move(name), Time::GameTime() + delay,
                      rate > 0 ? rate : 0, std::move(fn));
}

void Component::CancelInvoke(std::string_view name) { Engine::Calls().Cancel(this, name, false); }
void Component::CancelInvoke() { Engine::Calls().Cancel(this, {}, true); }
bool Component::IsInvoking(std::string_view name) const {
  return Engine::Calls().IsPending(this, name, false);
}
bool Component::IsInvoking() const { return Engine::Calls().IsPending(this, {}, true); }

void Component::Destroy(Component* component) {
  if (component && component->IsAlive()) Engine::QueueDestroy(*component);
}

}  // namespace engine
