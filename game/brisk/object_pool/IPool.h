#pragma once

namespace BriskTools::ObjectPool {

// A pool of reusable objects.
template <class T>
class IPool {
 public:
  virtual ~IPool() = default;
  // A released object, or a new one when none is waiting.
  virtual T* GetObject() = 0;
  // Gives `obj` back for reuse.
  virtual void ReleaseObject(T* obj) = 0;
  // Gives every object in use back.
  virtual void ReleaseAllObjects() = 0;
};

}  // namespace BriskTools::ObjectPool
