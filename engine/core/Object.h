#pragma once
#include <memory>

namespace engine {

// Shared flag that outlives an object so that weak references can tell it is gone.
struct Lifetime {
  bool alive = true;
};

// Base of scene objects and components: anything that can be destroyed while others still
// refer to it. A destroyed object tests as no longer alive through every Ptr to it.
class Object {
 public:
  Object() = default;
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object() { lifetime_->alive = false; }

  // False once the object has been destroyed.
  bool IsAlive() const { return lifetime_->alive; }
  const std::shared_ptr<Lifetime>& GetLifetime() const { return lifetime_; }

 protected:
  void MarkDestroyed() { lifetime_->alive = false; }

 private:
  std::shared_ptr<Lifetime> lifetime_ = std::make_shared<Lifetime>();
};

// A weak reference to an Object: empty (false) once the object is destroyed.
template <class T>
class Ptr {
 public:
  Ptr() = default;
  Ptr(std::nullptr_t) {}
  Ptr(T* object) : object_(object), lifetime_(object ? object->GetLifetime() : nullptr) {}
  template <class U>
    requires std::is_convertible_v<U*, T*>
  Ptr(const Ptr<U>& other) : Ptr(other.Get()) {}

  // The object, or null when it is gone.
  T* Get() const { return lifetime_ && lifetime_->alive ? object_ : nullptr; }
  explicit operator bool() const { return Get() != nullptr; }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  bool operator==(const Ptr& other) const { return Get() == other.Get(); }
  bool operator==(const T* other) const { return Get() == other; }
  void Reset() { *this = Ptr(); }

 private:
  T* object_ = nullptr;
  std::shared_ptr<Lifetime> lifetime_;
};

}  // namespace engine
