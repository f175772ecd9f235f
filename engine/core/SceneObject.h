#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace engine {

// A node of the scene tree: a name, a parent and children, a transform and components.
// Objects without a parent are roots of the current scene. The tree owns its objects;
// keep Ptr<SceneObject> to refer to one that may be destroyed.
class SceneObject : public Object {
 public:
  ~SceneObject() override;

  // Creates an active object under `parent` (a scene root when null).
  static SceneObject* Create(std::string name, SceneObject* parent = nullptr);
  // Destroys `object`, its children and components at the end of the frame (at once outside a
  // frame). Destroying an object twice is harmless.
  static void Destroy(SceneObject* object);

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  // Slash-separated names from the root, e.g. "Canvas/TopBar/Balance".
  std::string Path() const;

  SceneObject* Parent() const { return parent_; }
  // Moves the object under `parent` (a root when null), keeping its local transform.
  void SetParent(SceneObject* parent);
  size_t ChildCount() const { return children_.size(); }
  SceneObject* Child(size_t index) const { return children_[index].get(); }
  // Position among its siblings (or among the roots).
  size_t SiblingIndex() const;
  void SetSiblingIndex(size_t index);
  void SetAsLastSibling();
  // A descendant by relative slash-separated path, or null.
  SceneObject* Find(std::string_view path) const;
  // Depth in the tree: 0 for a root.
  int Depth() const;

  // Active in itself.
  bool ActiveSelf() const { return active_self_; }
  // Active in itself and all its ancestors.
  bool ActiveInHierarchy() const { return active_in_hierarchy_; }
  // Activates or deactivates the object; components are enabled or disabled accordingly.
  void SetActive(bool active);
  // True between Destroy and the end of the frame, and after.
  bool IsDestroyPending() const { return destroy_pending_; }

  // The local transform; edit it freely.
  Transform& GetTransform() { return transform_; }
  const Transform& GetTransform() const { return transform_; }
  void SetPosition(Vec2 p) { transform_.position = p; }
  Vec2 Position() const { return transform_.position; }
  void SetScale(Vec2 s) { transform_.scale = s; }
  void SetScale(float s) { transform_.scale = {s, s}; }
  Vec2 Scale() const { return transform_.scale; }
  void SetRotation(float degrees) { transform_.rotation = degrees; }
  float Rotation() const { return transform_.rotation; }
  // Local-to-world map through all ancestors.
  Affine WorldMatrix() const;
  Vec2 WorldPosition() const;
  void SetWorldPosition(Vec2 world);

  // Keeps the object's root alive across scene loads.
  void DontDestroyOnLoad();
  bool SurvivesSceneLoad() const;

  // Attaches a new component; its OnCreate / OnEnable run at once when the object is active.
  template <class T, class... A>
  T* AddComponent(A&&... args) {
    auto c = std::make_unique<T>(std::forward<A>(args)...);
    T* raw = c.get();
    Attach(std::move(c));
    return raw;
  }
  // The first component of type T (or derived), or null.
  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroy_pending_) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroy_pending_) out.push_back(t);
    return out;
  }
  // The first T on this object or a descendant (depth first), active ones only unless asked.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !active_in_hierarchy_) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (auto& child : children_)
      if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren(out, includeInactive);
    return out;
  }
  // The first T on this object or an ancestor.
  template <class T>
  T* GetComponentInParent() const {
    for (const SceneObject* o = this; o; o = o->parent_)
      if (auto* t = o->GetComponent<T>()) return t;
    return nullptr;
  }
  size_t ComponentCount() const { return components_.size(); }
  Component* ComponentAt(size_t index) const { return components_[index].get(); }

 private:
  friend class Component;
  friend class Engine;

  explicit SceneObject(std::string name) : name_(std::move(name)) {}
  void Attach(std::unique_ptr<Component> component);
  void ActivateTree();
  void DeactivateTree();
  static void EnableComponent(Component& c);
  static void DisableComponent(Component& c);
  std::vector<std::unique_ptr<SceneObject>>& Siblings();
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !active_in_hierarchy_) return;
    for (auto* t : GetComponents<T>()) out.push_back(t);
    for (auto& child : children_) child->CollectInChildren(out, includeInactive);
  }

  std::string name_;
  SceneObject* parent_ = nullptr;
  std::vector<std::unique_ptr<SceneObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  Transform transform_;
  bool active_self_ = true;
  bool active_in_hierarchy_ = true;
  bool destroy_pending_ = false;
  bool dont_destroy_on_load_ = false;
};

template <class T>
T* Component::GetComponent() const {
  return owner_ ? owner_->GetComponent<T>() : nullptr;
}

}  // namespace engine
