#pragma once
#include <array>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>

#include "game/brisk/TypeName.h"

namespace BriskTools::Messenger {

template <class Signature>
class Callback;

// A message-bus handler that can be compared, so that it can be removed again: a free
// function and an object's member function compare by target; any other callable gets an
// identity of its own when wrapped, shared by the copies of that wrapper.
//   Callback<void(int)>(&OnScore); Callback<void(int)>(this, &Hud::OnScore);
//   auto cb = Callback<bool(int)>([](int v) { return v > 0; });  // keep cb to remove it
template <class R, class... A>
class Callback<R(A...)> {
 public:
  Callback() = default;
  Callback(R (*function)(A...)) : fn_(function) {
    if (function) Key(nullptr, function);
  }
  template <class T>
  Callback(T* object, R (T::*method)(A...))
      : fn_([object, method](A... args) -> R { return (object->*method)(args...); }) {
    Key(object, method);
  }
  template <class T>
  Callback(const T* object, R (T::*method)(A...) const)
      : fn_([object, method](A... args) -> R { return (object->*method)(args...); }) {
    Key(object, method);
  }
  template <class F>
  requires(!std::is_same_v<std::decay_t<F>, Callback> && !std::is_convertible_v<F, R (*)(A...)> &&
           std::is_invocable_r_v<R, F&, A...>) explicit Callback(F callable)
      : fn_(std::move(callable)), id_(NextId()) {}

  // Calls the handler.
  R operator()(A... args) const { return fn_(args...); }
  // False for an empty handler.
  explicit operator bool() const { return static_cast<bool>(fn_); }
  // Same target (function, object and method) or copies of the same wrapped callable.
  bool operator==(const Callback& other) const {
    if (id_ || other.id_) return id_ == other.id_;
    return object_ == other.object_ && method_type_ == other.method_type_ &&
           method_ == other.method_;
  }

  // "Action<int>" for handlers returning nothing, "Func<int, bool>" for the others.
  static std::string Name() {
    std::string args;
    ((args += (args.empty() ? "" : ", ") + TypeName::Of<A>()), ...);
    if constexpr (std::is_void_v<R>)
      return "Action<" + args + ">";
    else
      return "Func<" + args + ", " + TypeName::Of<R>() + ">";
  }

 private:
  template <class P>
  void Key(const void* object, P pointer) {
    static_assert(sizeof(P) <= sizeof(method_));
    object_ = object;
    method_type_ = &typeid(P);
    std::memcpy(method_.data(), &pointer, sizeof(P));
  }
  static uint64_t NextId() {
    static std::atomic<uint64_t> next{1};
    return next++;
  }

  std::function<R(A...)> fn_;
  const void* object_ = nullptr;
  const std::type_info* method_type_ = nullptr;
  std::array<unsigned char, 16> method_{};
  uint64_t id_ = 0;
};

}  // namespace BriskTools::Messenger
