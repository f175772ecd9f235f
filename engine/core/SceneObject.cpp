/*
 * Maintains the scene tree and carries activity changes through it. An object is owned by its
 * parent's child list or, for a root, by Engine's root list, and Siblings picks the one that
 * applies. SetParent and SetActive work out whether the effective state changes, then ActivateTree
 * or DeactivateTree turns that change into component callbacks. Those callbacks may alter the tree
 * again, so state flags are set before the callbacks that depend on them.
 */
#include "engine/core/SceneObject.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/RoutineScheduler.h"

namespace engine {

SceneObject::~SceneObject() = default;

SceneObject* SceneObject::Create(std::string name, SceneObject* parent) {
  std::unique_ptr<SceneObject> owned(new SceneObject(std::move(name)));
  SceneObject* raw = owned.get();
  raw->parent_ = parent;
  raw->active_in_hierarchy_ = parent ? parent->active_in_hierarchy_ : true;
  if (parent) {
    parent->children_.push_back(std::move(owned));
  } else {
    Engine::AdoptRoot(std::move(owned));
  }
  return raw;
}

void SceneObject::Destroy(SceneObject* object) {
  if (object && object->IsAlive()) Engine::QueueDestroy(*object);
}

std::string SceneObject::Path() const {
  return parent_ ? parent_->Path() + "/" + name_ : name_;
}

std::vector<std::unique_ptr<SceneObject>>& SceneObject::Siblings() {
  return parent_ ? parent_->children_ : Engine::RootList();
}

void SceneObject::SetParent(SceneObject* parent) {
  if (parent == parent_) return;
  Engine::CallbackScope scope;
  for (SceneObject* p = parent; p; p = p->parent_)
    if (p == this) return;  // would make a cycle
  // Siblings depends on parent_, so the object must leave the old list before parent_ changes and
  // join the new one after.
  auto& from = Siblings();
  auto it = std::find_if(from.begin(), from.end(), [&](const auto& p) { return p.get() == this; });
  if (it == from.end()) return;
  std::unique_ptr<SceneObject> owned = std::move(*it);
  from.erase(it);
  const bool wasActive = active_in_hierarchy_;
  parent_ = parent;
  Siblings().push_back(std::move(owned));
  const bool nowActive = active_self_ && (!parent_ || parent_->active_in_hierarchy_);
  if (nowActive && !wasActive) ActivateTree();
  if (!nowActive && wasActive) DeactivateTree();
}

size_t SceneObject::SiblingIndex() const {
  auto& list = const_cast<SceneObject*>(this)->Siblings();
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i].get() == this) return i;
  return 0;
}

// The index is the final position: moving A to 2 in A B C D erases it, leaving B C D, then inserts
// it to give B C A D. Larger values clamp to the end.
void SceneObject::SetSiblingIndex(size_t index) {
  auto& list = Siblings();
  const size_t from = SiblingIndex();
  index = std::min(index, list.size() - 1);
  if (from == index) return;
  auto owned = std::move(list[from]);
  list.erase(list.begin() + static_cast<long>(from));
  list.insert(list.begin() + static_cast<long>(index), std::move(owned));
}

void SceneObject::SetAsLastSibling() { SetSiblingIndex(Siblings().size() - 1); }

// Names may repeat: for "A/B", if the first live A has no B, the search goes on to the next A. A
// trailing slash finds nothing, since the empty rest returns null.
SceneObject* SceneObject::Find(std::string_view path) const {
  if (path.empty()) return nullptr;
  const size_t slash = path.find('/');
  const std::string_view head = path.substr(0, slash);
  for (auto& child : children_) {
    if (child->name_ != head || !child->IsAlive()) continue;
    if (slash == std::string_view::npos) return child.get();
    if (auto* found = child->Find(path.substr(slash + 1))) return found;
  }
  return nullptr;
}

int SceneObject::Depth() const {
  int d = 0;
  for (const SceneObject* p = parent_; p; p = p->parent_) ++d;
  return d;
}

void SceneObject::SetActive(bool active) {
  if (active_self_ == active) return;
  Engine::CallbackScope scope;
  active_self_ = active;
  const bool parentActive = !parent_ || parent_->active_in_hierarchy_;
  // Under an inactive parent only the flag changes; ActivateTree reads it when the parent becomes
  // active.
  if (!parentActive) return;
  if (active) {
    ActivateTree();
  } else {
    DeactivateTree();
  }
}

// Parent before child: each newly active object creates and enables its components, then its
// active children follow.
void SceneObject::ActivateTree() {
  if (active_in_hierarchy_ || !active_self_ || destroy_pending_) return;
  active_in_hierarchy_ = true;
  // OnCreate may attach more components and grow the list, which would invalidate iterators.
  // Attach handles those additions itself because the active flag is already set, and
  // enable_called_ prevents a second enable here.
  for (size_t i = 0; i < components_.size(); ++i) {
    Component& c = *components_[i];
    if (c.destroy_pending_) continue;
    if (!c.created_) {
      c.created_ = true;
      Engine::Register(c);
      c.OnCreate();
    }
    if (c.enabled_ && active_in_hierarchy_ && !c.enable_called_) EnableComponent(c);
  }
  for (size_t i = 0; i < children_.size(); ++i) {
    if (!active_in_hierarchy_) break;  // a component switched us off again
    children_[i]->ActivateTree();
  }
}

// Child before parent.
void SceneObject::DeactivateTree() {
  if (!active_in_hierarchy_) return;
  for (size_t i = children_.size(); i-- > 0;) children_[i]->DeactivateTree();
  active_in_hierarchy_ = false;
  for (size_t i = components_.size(); i-- > 0;) {
    Component& c = *components_[i];
    if (c.enable_called_) DisableComponent(c);
  }
}

void SceneObject::EnableComponent(Component& c) {
  // Set before OnEnable, so if that callback switches the object off again, DeactivateTree finds
  // the flag and calls OnDisable.
  c.enable_called_ = true;
  c.OnEnable();
  if (!c.started_) Engine::QueueStart(c);
}

void SceneObject::DisableComponent(Component& c) {
  c.enable_called_ = false;
  // Ends the component's routines before OnDisable runs; one that is executing right now is only
  // marked and ends at its next suspension.
  Engine::Routines().StopOwnedBy(&c);
  c.OnDisable();
}

void SceneObject::Attach(std::unique_ptr<Component> component) {
  Engine::CallbackScope scope;
  Component& c = *component;
  c.owner_ = this;
  components_.push_back(std::move(component));
  if (!active_in_hierarchy_ || destroy_pending_) return;
  c.created_ = true;
  Engine::Register(c);
  c.OnCreate();
  if (c.enabled_ && active_in_hierarchy_ && !c.destroy_pending_ && !c.enable_called_)
    EnableComponent(c);
}

Affine SceneObject::WorldMatrix() const {
  Affine local = transform_.Local();
  // The local map applies first: a child at (10, 0) under a root at (100, 0) with scale 2 lands at
  // (120, 0). Nothing is cached, so each call walks up to the root.
  return parent_ ? parent_->WorldMatrix() * local : local;
}

Vec2 SceneObject::WorldPosition() const { return WorldMatrix().Apply({0, 0}); }

void SceneObject::SetWorldPosition(Vec2 world) {
  transform_.position = parent_ ? parent_->WorldMatrix().Inverse().Apply(world) : world;
}

void SceneObject::DontDestroyOnLoad() {
  SceneObject* root = this;
  while (root->parent_) root = root->parent_;
  root->dont_destroy_on_load_ = true;
}

// Reads the flag of the current root, so moving the object under another root can change the
// answer.
bool SceneObject::SurvivesSceneLoad() const {
  const SceneObject* root = this;
  while (root->parent_) root = root->parent_;
  return root->dont_destroy_on_load_;
}

}  // namespace engine
