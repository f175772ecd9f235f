#pragma once
#include <algorithm>
#include <functional>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "game/brisk/object_pool/IPool.h"

namespace BriskTools::ObjectPool {

// A pool of scene objects reached through their T component. New objects come from the
// prefab, a builder that creates one scene object carrying a T. Objects handed out move under
// objectParent and released ones under releasedParent (either may be absent), keeping their
// local placement. Released objects are handed out again first-released-first. The pool never
// shows, hides or destroys objects; callers do.
template <class T>
requires std::is_base_of_v<engine::Component, T>
class ObjectPools : public IPool<T> {
 public:
  using Prefab = std::function<engine::SceneObject*()>;

  ObjectPools(Prefab prefab, engine::SceneObject* objectParent = nullptr,
              engine::SceneObject* releasedParent = nullptr)
      : prefab(std::move(prefab)), objectParent(objectParent), releasedParent(releasedParent) {}

  // Objects handed out and not released.
  int ActiveObjectCount() const { return static_cast<int>(activeObjects.size()); }
  // Objects released and waiting.
  int InactiveObjectCount() const { return static_cast<int>(inactiveObjects.size()); }

  // The first waiting object, else a new one from the prefab; it joins the active list.
  T* GetObject() override {
    T* obj = nullptr;
    if (!inactiveObjects.empty()) {
      obj = inactiveObjects.front().Get();
      inactiveObjects.erase(inactiveObjects.begin());
    } else if (engine::SceneObject* made = prefab()) {
      obj = made->GetComponent<T>();
    }
    activeObjects.emplace_back(obj);
    if (obj && objectParent) obj->Owner()->SetParent(objectParent.Get());
    return obj;
  }

  // Moves `obj` to the waiting list; an object already waiting is left as it is.
  void ReleaseObject(T* obj) override {
    if (Contains(inactiveObjects, obj)) return;
    inactiveObjects.emplace_back(obj);
    auto it = std::find(activeObjects.begin(), activeObjects.end(), obj);
    if (it != activeObjects.end()) activeObjects.erase(it);
    MoveToReleased(obj);
  }

  // Moves every active object to the waiting list, in the order they were handed out.
  void ReleaseAllObjects() override {
    while (!activeObjects.empty()) {
      T* obj = activeObjects.front().Get();
      MoveToReleased(obj);
      inactiveObjects.emplace_back(obj);
      activeObjects.erase(activeObjects.begin());
    }
  }

  // The first active object, in list order, that satisfies `condition`, or null.
  T* FindActiveObject(const std::function<bool(T*)>& condition) const {
    return FindIn(activeObjects, condition);
  }
  // The first waiting object, in list order, that satisfies `condition`, or null.
  T* FindInactiveObject(const std::function<bool(T*)>& condition) const {
    return FindIn(inactiveObjects, condition);
  }

 private:
  static bool Contains(const std::vector<engine::Ptr<T>>& list, T* obj) {
    return std::find(list.begin(), list.end(), obj) != list.end();
  }
  static T* FindIn(const std::vector<engine::Ptr<T>>& list,
                   const std::function<bool(T*)>& condition) {
    for (const auto& p : list)
      if (condition(p.Get())) return p.Get();
    return nullptr;
  }
  void MoveToReleased(T* obj) {
    if (obj && releasedParent) obj->Owner()->SetParent(releasedParent.Get());
  }

  Prefab prefab;
  engine::Ptr<engine::SceneObject> objectParent;
  engine::Ptr<engine::SceneObject> releasedParent;
  // Pointers that test empty once their object is destroyed, so a pool outliving its objects
  // never hands out a freed one.
  std::vector<engine::Ptr<T>> activeObjects;
  std::vector<engine::Ptr<T>> inactiveObjects;
};

}  // namespace BriskTools::ObjectPool
