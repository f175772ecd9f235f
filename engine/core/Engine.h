#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Routine.h"

namespace engine {

class Component;
class SceneObject;
class RoutineScheduler;
class DelayedCalls;

// The frame loop and the owner of the scene tree. One frame:
//   1. clock advances, main-thread posts run
//   2. fixed steps (OnFixedUpdate) for the game time that passed
//   3. OnStart of components enabled since the last frame
//   4. OnUpdate
//   5. routines and delayed calls whose wait is over
//   6. engine systems (tweens, animators, ...), in their order
//   7. OnLateUpdate
//   8. flush: destructions, then a pending scene load
//   9. EndOfFrame event, input edges cleared
// Objects created, destroyed or loaded during a frame join or leave the lists at the flush.
class Engine {
 public:
  // Runs one frame of `realSeconds`.
  static void Frame(double realSeconds);
  // True while a frame is being run.
  static bool InFrame();
  // Destroys every object (persistent ones too), routines, calls and systems' state; back to
  // time zero. For tests and shutdown.
  static void Reset();

  // Root objects, in order (current scene and persistent ones).
  static std::vector<SceneObject*> Roots();
  // An object by slash-separated path from a root, e.g. "Canvas/Popup/OkButton"; active or not.
  static SceneObject* Find(std::string_view path);

  // Routines not owned by a component (they run until they end or are stopped).
  static RoutineHandle StartRoutine(Routine routine);
  static void StopRoutine(RoutineHandle handle);
  static bool IsRunning(RoutineHandle handle);

  // Registers a per-frame system run in phase 6, ordered by `order` then by registration.
  // `reset` runs on Engine::Reset. Systems live for the whole process.
  static void AddSystem(std::string name, int order, std::function<void()> step,
                        std::function<void()> reset = {});

  // Earliest pending game-time wait (routine or delayed call), for fast-forwarding.
  static std::optional<double> NextGameTimerDue();
  // Earliest pending real-time wait.
  static std::optional<double> NextRealTimerDue();

  // Tells every active component that the app was paused or resumed / lost or gained focus.
  static void SetPaused(bool paused);
  static void SetFocused(bool focused);

  // Asks the app loop to end after this frame.
  static void Quit();
  static bool QuitRequested();

  // Raised at the very end of every frame (frame pacing, screenshots).
  static Event<>& EndOfFrame();

  // Internals used by SceneObject, Component and Scenes.
  static RoutineScheduler& Routines();
  static DelayedCalls& Calls();
  static void AdoptRoot(std::unique_ptr<SceneObject> root);
  static std::unique_ptr<SceneObject> ReleaseRoot(SceneObject* root);
  static std::vector<std::unique_ptr<SceneObject>>& RootList();
  static void Register(Component& component);
  static void QueueStart(Component& component);
  static void QueueDestroy(SceneObject& object);
  static void QueueDestroy(Component& component);
  // Destroys every root not marked to survive scene loads, at once.
  static void DestroySceneRoots();

  // Marks a stretch of engine work that calls lifecycle hooks (activation, attaching, a scene
  // build). Destructions requested inside it wait until the outermost scope ends, so no object
  // is freed under a caller still using it.
  class CallbackScope {
   public:
    CallbackScope();
    ~CallbackScope();
    CallbackScope(const CallbackScope&) = delete;
    CallbackScope& operator=(const CallbackScope&) = delete;
  };

 private:
  static void Flush();
  static void RunStarts();
  static void DestroyObjectNow(SceneObject& object);
  static void DestroyComponentNow(Component& component);
  static void CallDisable(SceneObject& object);
  static void CallDestroy(SceneObject& object);
  static void FinishComponent(Component& c);
  static void CompactLists();
};

}  // namespace engine
