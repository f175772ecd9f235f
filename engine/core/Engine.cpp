/*
 * Drives the frame loop and owns the root objects, with the shared state held in one process-wide
 * World. Frame visits components through raw-pointer lists, while starts and destructions
 * requested by hooks wait in queues, so the lists are not shrunk while they are walked. Flush
 * empties the destruction queues and lets Scenes process a pending load, at the end of a frame or
 * directly when a request comes from outside one. Teardown runs in a fixed order: disable hooks,
 * destroy hooks, removal from the lists, and only then freeing.
 */
#include "engine/core/Engine.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/DelayedCalls.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Scenes.h"
#include "engine/core/Time.h"
#include "engine/core/WallClock.h"

namespace engine {
namespace {

struct System {
  std::string name;
  int order;
  std::function<void()> step;
  std::function<void()> reset;
};

struct World {
  std::vector<std::unique_ptr<SceneObject>> roots;
  // The three update lists hold raw pointers that do not clear themselves, so a component must be
  // taken out by CompactLists before its memory is freed.
  std::vector<Component*> updates;
  std::vector<Component*> late_updates;
  std::vector<Component*> fixed_updates;
  // These queues hold Ptr handles, tested before use, because an entry can die while it waits, for
  // instance a component whose object is destroyed first.
  std::vector<Ptr<Component>> pending_start;
  std::vector<Ptr<SceneObject>> destroy_objects;
  std::vector<Ptr<Component>> destroy_components;
  RoutineScheduler routines;
  DelayedCalls calls;
  // Game time not yet used up by fixed steps; less than one step remains after a frame.
  double fixed_accumulator = 0;
  bool in_frame = false;
  bool quit = false;
  // Set when a list may hold a dead component or one that opted out; CompactLists clears it.
  bool lists_dirty = false;
  int callback_depth = 0;
  bool flushing = false;
};

World& W() {
  static World* world = new World();  // never destroyed: static events may outlive main
  return *world;
}

// Kept apart from World because registrations survive Reset, which only calls their reset
// functions.
std::vector<System>& Systems() {
  static std::vector<System> systems;
  return systems;
}

Event<>& EndOfFrameEvent() {
  static Event<> e;
  return e;
}

bool Runnable(const Component* c) { return c && c->IsAlive() && c->IsActiveAndEnabled(); }

// The size is read once, so components a hook registers wait for the next visit. Indexing is
// needed because such a push_back may reallocate the vector.
template <class Hook>
void VisitList(std::vector<Component*>& list, Hook hook) {
  const size_t count = list.size();
  for (size_t i = 0; i < count; ++i) {
    Component* c = list[i];
    if (!c) continue;
    hook(c);
  }
}

}  // namespace

void Engine::Frame(double realSeconds) {
  World& w = W();
  w.in_frame = true;
  Time::Advance(realSeconds);
  MainThread::Drain();

  // Fixed steps: as many as the game time that passed holds (bounded against stalls).
  w.fixed_accumulator += Time::DeltaTime();
  const double step = Time::FixedDeltaTime();
  int fixedSteps = 0;
  // With a step of 0.02 and 0.05 accumulated, two steps run and 0.01 carries over. The 1e-9 lets a
  // sum that rounding left just short of a step still count as one.
  while (w.fixed_accumulator + 1e-9 >= step && fixedSteps < 1000) {
    w.fixed_accumulator -= step;
    ++fixedSteps;
    VisitList(w.fixed_updates, [&](Component* c) {
      if (!c->started_ || !Runnable(c)) return;
      c->OnFixedUpdate();
      // Only marks the list; erasing here would shift the entries that VisitList is still
      // indexing.
      if (!c->wants_fixed_update_) w.lists_dirty = true;
    });
  }
  // At the cap the remaining backlog is dropped, so a long stall does not spill into the following
  // frames.
  if (fixedSteps == 1000) w.fixed_accumulator = 0;

  RunStarts();

  VisitList(w.updates, [&](Component* c) {
    if (!c->started_ || !Runnable(c)) return;
    c->OnUpdate();
    if (!c->wants_update_) w.lists_dirty = true;
  });

  w.routines.Step();
  w.calls.Step(Time::GameTime());

  // By index: a system may register another while the list is walked.
  for (size_t i = 0; i < Systems().size(); ++i) Systems()[i].step();

  VisitList(w.late_updates, [&](Component* c) {
    if (!c->started_ || !Runnable(c)) return;
    c->OnLateUpdate();
    if (!c->wants_late_update_) w.lists_dirty = true;
  });

  Flush();
  // Cleared before the event is raised, so an object destroyed by an end-of-frame handler goes at
  // once. Input edges are still readable there, as they are cleared afterwards.
  w.in_frame = false;
  EndOfFrameEvent().Raise();
  Input::EndFrame();
  Time::EndFrame();
}

bool Engine::InFrame() { return W().in_frame; }

void Engine::RunStarts() {
  World& w = W();
  if (w.pending_start.empty()) return;
  std::vector<Ptr<Component>> batch;
  // Swapping empties the queue first, so a component enabled by an OnStart below is queued for the
  // next frame instead of growing the batch being walked.
  batch.swap(w.pending_start);
  // Children before parents; otherwise in the order they were enabled.
  std::stable_sort(batch.begin(), batch.end(), [](const Ptr<Component>& a, const Ptr<Component>& b) {
    // A dead entry sorts as depth 0 and is skipped below. With depths 0, 2, 1 the start order is
    // 2, 1, 0.
    const int da = a ? a->Owner()->Depth() : 0;
    const int db = b ? b->Owner()->Depth() : 0;
    return da > db;
  });
  for (auto& p : batch) {
    Component* c = p.Get();
    if (!c || c->started_ || c->destroy_pending_ || !c->IsActiveAndEnabled()) continue;
    // Set before the hook, so a duplicate entry in the batch does not start the component twice.
    c->started_ = true;
    c->OnStart();
  }
}

Engine::CallbackScope::CallbackScope() { ++W().callback_depth; }

// Only the outermost scope flushes. Inside a frame the queues are left for the flush that ends it.
Engine::CallbackScope::~CallbackScope() {
  World& w = W();
  if (--w.callback_depth == 0 && !w.in_frame && !w.flushing &&
      (!w.destroy_objects.empty() || !w.destroy_components.empty()))
    Flush();
}

// Destructions outside a frame happen at once unless a callback scope or a flush is running.
static bool FlushNowAllowed() {
  const World& w = W();
  return !w.in_frame && w.callback_depth == 0 && !w.flushing;
}

void Engine::Flush() {
  World& w = W();
  // Hooks run by a flush can request destructions; those are only queued, and the loop below picks
  // them up.
  if (w.flushing) return;
  w.flushing = true;
  if (w.in_frame) Scenes::AdvanceLoads();
  // Destructions may queue more destructions and loads; loop until quiet.
  for (int guard = 0; guard < 64; ++guard) {
    bool worked = false;
    while (!w.destroy_components.empty() || !w.destroy_objects.empty()) {
      worked = true;
      // The queue is moved out because hooks may append to it during the walk.
      auto comps = std::move(w.destroy_components);
      w.destroy_components.clear();
      for (auto& c : comps)
        if (c) DestroyComponentNow(*c);
      auto objs = std::move(w.destroy_objects);
      w.destroy_objects.clear();
      for (auto& o : objs)
        if (o) DestroyObjectNow(*o);
    }
    if (Scenes::ProcessPending()) worked = true;
    if (!worked) break;
  }
  if (w.lists_dirty) CompactLists();
  w.flushing = false;
}

// Reads through each pointer, so it must run while destroyed components are still allocated.
void Engine::CompactLists() {
  World& w = W();
  auto gone = [](Component* c) { return !c || !c->IsAlive(); };
  std::erase_if(w.updates, [&](Component* c) { return gone(c) || !c->wants_update_; });
  std::erase_if(w.late_updates, [&](Component* c) { return gone(c) || !c->wants_late_update_; });
  std::erase_if(w.fixed_updates, [&](Component* c) { return gone(c) || !c->wants_fixed_update_; });
  w.lists_dirty = false;
}

void Engine::Register(Component& c) {
  // CompactLists leaves this flag set, so registering again does not restore a list the component
  // has opted out of.
  if (c.in_update_lists_) return;
  c.in_update_lists_ = true;
  World& w = W();
  w.updates.push_back(&c);
  w.late_updates.push_back(&c);
  w.fixed_updates.push_back(&c);
}

void Engine::QueueStart(Component& c) { W().pending_start.emplace_back(&c); }

void Engine::QueueDestroy(SceneObject& object) {
  if (object.destroy_pending_) return;
  object.destroy_pending_ = true;
  W().destroy_objects.emplace_back(&object);
  // When this flushes, the object may already be freed on return, so the caller must not touch it
  // afterwards.
  if (FlushNowAllowed()) Flush();
}

void Engine::QueueDestroy(Component& component) {
  if (component.destroy_pending_) return;
  component.destroy_pending_ = true;
  W().destroy_components.emplace_back(&component);
  if (FlushNowAllowed()) Flush();
}

// Walks backwards and children first: a parent with children A and B disables B, then A, then
// itself. The enable_called_ test pairs each OnDisable with an earlier OnEnable.
void Engine::CallDisable(SceneObject& o) {
  for (size_t i = o.children_.size(); i-- > 0;) CallDisable(*o.children_[i]);
  for (size_t i = o.components_.size(); i-- > 0;) {
    Component& c = *o.components_[i];
    if (c.enable_called_) SceneObject::DisableComponent(c);
  }
}

void Engine::CallDestroy(SceneObject& o) {
  for (size_t i = o.children_.size(); i-- > 0;) CallDestroy(*o.children_[i]);
  o.destroy_pending_ = true;
  for (size_t i = o.components_.size(); i-- > 0;) FinishComponent(*o.components_[i]);
  o.MarkDestroyed();
}

void Engine::FinishComponent(Component& c) {
  c.destroy_pending_ = true;
  // A component that was never created gets no OnDestroy, and clearing the flag first keeps the
  // hook from running twice.
  if (c.created_) {
    c.created_ = false;
    c.OnDestroy();
  }
  // Done after OnDestroy, so routines and delayed calls which that hook started are ended too.
  W().routines.StopOwnedBy(&c);
  W().calls.Cancel(&c, {}, true);
  c.MarkDestroyed();
  W().lists_dirty = true;
}

void Engine::DestroyObjectNow(SceneObject& object) {
  if (!object.IsAlive()) return;
  // The whole subtree is disabled before any of it is destroyed, so an OnDestroy finds its
  // relatives disabled but not yet freed.
  CallDisable(object);
  CallDestroy(object);
  CompactLists();
  // Free it: take it out of its parent's children or the roots.
  if (object.parent_) {
    auto& siblings = object.parent_->children_;
    std::erase_if(siblings, [&](const auto& p) { return p.get() == &object; });
  } else {
    std::erase_if(W().roots, [&](const auto& p) { return p.get() == &object; });
  }
}

void Engine::DestroyComponentNow(Component& c) {
  if (!c.IsAlive()) return;
  if (c.enable_called_) SceneObject::DisableComponent(c);
  FinishComponent(c);
  CompactLists();
  // Read before the erase, which frees the component and leaves `c` dangling.
  SceneObject* owner = c.owner_;
  std::erase_if(owner->components_, [&](const auto& p) { return p.get() == &c; });
}

void Engine::DestroySceneRoots() {
  World& w = W();
  // Collected first because DestroyObjectNow erases from the roots, which would invalidate a
  // direct loop over them.
  std::vector<Ptr<SceneObject>> doomed;
  for (auto& r : w.roots)
    if (!r->dont_destroy_on_load_) doomed.emplace_back(r.get());
  for (auto& d : doomed)
    if (d) DestroyObjectNow(*d);
}

void Engine::Reset() {
  World& w = W();
  std::vector<Ptr<SceneObject>> all;
  for (auto& r : w.roots) all.emplace_back(r.get());
  // Objects go first, so their hooks still find routines, calls and systems in place; the clears
  // below remove what is left.
  for (auto& r : all)
    if (r) DestroyObjectNow(*r);
  w.roots.clear();
  w.updates.clear();
  w.late_updates.clear();
  w.fixed_updates.clear();
  w.pending_start.clear();
  w.destroy_objects.clear();
  w.destroy_components.clear();
  w.routines.StopAll();
  w.calls.Clear();
  w.fixed_accumulator = 0;
  w.quit = false;
  w.lists_dirty = false;
  for (auto& s : Systems())
    if (s.reset) s.reset();
  Scenes::ResetState();
  MainThread::Drain();
  Input::Reset();
  Time::Reset();
  WallClock::Reset();
}

std::vector<SceneObject*> Engine::Roots() {
  std::vector<SceneObject*> out;
  for (auto& r : W().roots)
    if (r->IsAlive()) out.push_back(r.get());
  return out;
}

// "Canvas/Popup/OkButton" splits into the root name "Canvas" and the rest "Popup/OkButton". Root
// names may repeat: if one root lacks the rest, the next one with that name is tried.
SceneObject* Engine::Find(std::string_view path) {
  const size_t slash = path.find('/');
  const std::string_view head = path.substr(0, slash);
  for (auto& r : W().roots) {
    if (r->Name() != head || !r->IsAlive()) continue;
    if (slash == std::string_view::npos) return r.get();
    if (auto* found = r->Find(path.substr(slash + 1))) return found;
  }
  return nullptr;
}

RoutineHandle Engine::StartRoutine(Routine routine) {
  // The null owner keeps the routine out of reach of StopOwnedBy when a component is destroyed.
  return W().routines.Start(std::move(routine), nullptr, {}, false);
}
void Engine::StopRoutine(RoutineHandle handle) { W().routines.Stop(handle); }
bool Engine::IsRunning(RoutineHandle handle) { return W().routines.IsRunning(handle); }

void Engine::AddSystem(std::string name, int order, std::function<void()> step,
                       std::function<void()> reset) {
  auto& systems = Systems();
  // upper_bound inserts after equal orders: adding order 10 to 0, 10, 20 places it just before 20.
  auto at = std::upper_bound(systems.begin(), systems.end(), order,
                             [](int o, const System& s) { return o < s.order; });
  systems.insert(at, System{std::move(name), order, std::move(step), std::move(reset)});
}

std::optional<double> Engine::NextGameTimerDue() {
  auto a = W().routines.NextGameDue();
  auto b = W().calls.NextDue();
  if (a && b) return std::min(*a, *b);
  // With at most one timer present, returns that one, or empty when neither is pending.
  return a ? a : b;
}

std::optional<double> Engine::NextRealTimerDue() { return W().routines.NextRealDue(); }

namespace {
// An inactive object cuts off its whole subtree. Sizes are read again on each pass, so a hook may
// add components or children.
template <class Fn>
void ForEachActive(SceneObject& o, Fn fn) {
  if (!o.ActiveInHierarchy() || !o.IsAlive()) return;
  for (size_t i = 0; i < o.ComponentCount(); ++i) {
    Component* c = o.ComponentAt(i);
    if (c->IsActiveAndEnabled()) fn(*c);
  }
  for (size_t i = 0; i < o.ChildCount(); ++i) ForEachActive(*o.Child(i), fn);
}
}  // namespace

void Engine::SetPaused(bool paused) {
  // Holds back destructions requested by the hooks, so the pointers from Roots() stay valid until
  // the walk ends.
  CallbackScope scope;
  for (auto* r : Roots()) ForEachActive(*r, [&](Component& c) { c.OnPause(paused); });
}

void Engine::SetFocused(bool focused) {
  CallbackScope scope;
  for (auto* r : Roots()) ForEachActive(*r, [&](Component& c) { c.OnFocus(focused); });
}

void Engine::Quit() { W().quit = true; }
bool Engine::QuitRequested() { return W().quit; }
Event<>& Engine::EndOfFrame() { return EndOfFrameEvent(); }

RoutineScheduler& Engine::Routines() { return W().routines; }
DelayedCalls& Engine::Calls() { return W().calls; }
void Engine::AdoptRoot(std::unique_ptr<SceneObject> root) { W().roots.push_back(std::move(root)); }
std::unique_ptr<SceneObject> Engine::ReleaseRoot(SceneObject* root) {
  auto& roots = W().roots;
  for (auto it = roots.begin(); it != roots.end(); ++it) {
    if (it->get() == root) {
      // Ownership moves to the caller before the slot is erased, so the object survives; a pointer
      // that is not a root yields null.
      auto owned = std::move(*it);
      roots.erase(it);
      return owned;
    }
  }
  return nullptr;
}
std::vector<std::unique_ptr<SceneObject>>& Engine::RootList() { return W().roots; }

}  // namespace engine
