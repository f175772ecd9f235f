#pragma once
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "game/brisk/TypeName.h"

namespace BriskTools {

template <class T = void>
class AutoSingletonManager;

// The non-generic base of the self-creating singletons.
template <>
class AutoSingletonManager<void> : public engine::Component {
 public:
  // Set-up run when the instance is made on demand through Instance().
  virtual void InitManager() {}

 protected:
  AutoSingletonManager() = default;
};

// A singleton that creates itself when first asked for: Instance() finds the first T in the
// loaded scenes or, when there is none, makes a scene object named after T holding a new T.
// An instance whose object was destroyed counts as absent (the next request finds or makes
// another), so Instance() never hands out a destroyed component.
template <class T>
class AutoSingletonManager : public AutoSingletonManager<> {
 public:
  // The instance, found or created on demand; InitManager() runs when it had to be looked up.
  static T* Instance() {
    if (!_instance) InitInstance(true);
    return _instance.Get();
  }

  // Registers the first T in the loaded scenes, creating one when there is none, and calls
  // InitManager() on it when `shouldInitManager`.
  static void InitInstance(bool shouldInitManager) {
    _instance = FindExisting();
    if (!_instance) {
      engine::SceneObject* object = engine::SceneObject::Create(TypeName::ShortName(typeid(T)));
      _instance = object->AddComponent<T>();
    }
    if (shouldInitManager && _instance) _instance->InitManager();
  }

 protected:
  AutoSingletonManager() = default;

  // Registers the first instance in the scenes (this one when it is the only one).
  void OnCreate() override { InitInstance(false); }

 private:
  static T* FindExisting() {
    for (engine::SceneObject* root : engine::Engine::Roots())
      if (T* found = root->GetComponentInChildren<T>()) return found;
    return nullptr;
  }

  static inline engine::Ptr<T> _instance;
};

}  // namespace BriskTools
