#pragma once
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"

namespace Game::Utility {

// The scene singleton every manager derives from (T is the deriving class). The first instance
// created wins; later copies, for example those of a scene loaded again, destroy their whole
// scene object. The instance is never cleared: once its object is gone it tests as absent, so
// the next copy created registers in its place.
//
// Scene data such as DontDestroyObjectOnLoad is read when the component is created, so set it
// on an inactive object and activate the object afterwards. Subclasses that override OnCreate
// call Singleton<T>::OnCreate() first and return early when Instance() is not themselves.
template <class T>
class Singleton : public engine::Component {
 public:
  // When true, the registered instance's object survives scene loads.
  bool DontDestroyObjectOnLoad = false;

  // The registered instance, or null when none is alive.
  static T* Instance() { return _instance.Get(); }

 protected:
  // Registers this instance, or removes this copy when an instance is alive.
  void OnCreate() override {
    if (_instance) {
      RemoveDuplicate();
      return;
    }
    _instance = static_cast<T*>(this);
    if (DontDestroyObjectOnLoad) Owner()->DontDestroyOnLoad();
  }

 private:
  // The copy is switched off at once so that none of its hooks run; the engine frees it once
  // the attaching or activating caller is done with it.
  void RemoveDuplicate() {
    engine::SceneObject* owner = Owner();
    owner->SetActive(false);
    engine::SceneObject::Destroy(owner);
  }

  static inline engine::Ptr<T> _instance;
};

}  // namespace Game::Utility
