#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {

class SceneObject;

// Behaviour attached to a SceneObject. The scene calls the hooks in this order:
//
//   OnCreate      once, when the component first sits in an active hierarchy (at AddComponent
//                 when the object is already active, else when it is first activated)
//   OnEnable      after OnCreate, and each time the component becomes active and enabled;
//                 a hierarchy is enabled parent before child
//   OnStart       once, before the component's first update, in the frame after it was enabled
//                 mid-frame; components started together start child before parent
//   OnFixedUpdate every fixed step (Time::FixedDeltaTime of game time)
//   OnUpdate      every frame
//   (routines and delayed calls, then engine systems such as tweens)
//   OnLateUpdate  every frame, after all updates
//   OnDisable     each time it stops being active and enabled; child before parent
//   OnDestroy     once, at the end of the frame in which it or its object was destroyed,
//                 after OnDisable; child before parent
//   OnPause(bool), OnFocus(bool)  when the app is paused or resumed, loses or gains focus
//
// Updates are opt-in: a component that does not override OnUpdate (or OnLateUpdate,
// OnFixedUpdate) is dropped from that list after its first visit. Overrides must not call the
// base version. Routines end when the component is disabled or destroyed; delayed calls end only
// when it is destroyed.
class Component : public Object {
 public:
  Component() = default;
  ~Component() override = default;

  // The object this component is attached to.
  SceneObject* Owner() const { return owner_; }
  // Whether the component itself is enabled.
  bool Enabled() const { return enabled_; }
  // Enables or disables it; OnEnable / OnDisable follow when its object is active.
  void SetEnabled(bool enabled);
  // Enabled, on an object active in its hierarchy, and not destroyed.
  bool IsActiveAndEnabled() const;

  // Another component on the same object, or null.
  template <class T>
  T* GetComponent() const;

  // Starts a routine owned by this component; it stops when the component is disabled or
  // destroyed. Refused (empty handle, error line) while the component is not active.
  RoutineHandle StartRoutine(Routine routine);
  // Stops one of this component's routines.
  void StopRoutine(RoutineHandle handle);
  // Stops all of this component's routines.
  void StopAllRoutines();
  // True while the routine runs.
  bool IsRunning(RoutineHandle handle) const;

  // Calls `fn` after `seconds` of game time, under `name`.
  void Invoke(std::string name, double seconds, std::function<void()> fn);
  // Calls `fn` after `delay` and then every `rate` seconds of game time, under `name`.
  void InvokeRepeating(std::string name, double delay, double rate, std::function<void()> fn);
  // Cancels the pending calls under `name`.
  void CancelInvoke(std::string_view name);
  // Cancels every pending call of this component.
  void CancelInvoke();
  // Whether a call under `name` is pending.
  bool IsInvoking(std::string_view name) const;
  // Whether any call of this component is pending.
  bool IsInvoking() const;

  // Destroys `component` at the end of the frame (at once outside a frame).
  static void Destroy(Component* component);

 protected:
  virtual void OnCreate() {}
  virtual void OnEnable() {}
  virtual void OnStart() {}
  virtual void OnUpdate() { wants_update_ = false; }
  virtual void OnLateUpdate() { wants_late_update_ = false; }
  virtual void OnFixedUpdate() { wants_fixed_update_ = false; }
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnPause(bool /*paused*/) {}
  virtual void OnFocus(bool /*focused*/) {}

 private:
  friend class SceneObject;
  friend class Engine;

  SceneObject* owner_ = nullptr;
  bool enabled_ = true;
  bool created_ = false;
  bool enable_called_ = false;  // between an OnEnable and its OnDisable
  bool started_ = false;
  bool destroy_pending_ = false;
  bool wants_update_ = true;
  bool wants_late_update_ = true;
  bool wants_fixed_update_ = true;
  bool in_update_lists_ = false;
};

}  // namespace engine
