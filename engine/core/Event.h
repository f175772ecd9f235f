#pragma once
#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <typeinfo>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

// A multicast event. Raising it with no subscriber is harmless. Handlers may add or remove
// handlers (themselves included) while it is being raised: removed ones are not called again,
// added ones are first called by the next raise. Handlers added by object and member function
// are removed the same way; those on an engine Object stop when the object dies.
template <class... Args>
class Event {
  struct Entry {
    uint64_t id = 0;
    std::function<void(Args...)> fn;
    const void* object = nullptr;
    const std::type_info* method_type = nullptr;
    std::array<unsigned char, 16> method{};
    std::weak_ptr<Lifetime> lifetime;
    bool watches_lifetime = false;
    bool removed = false;
  };
  struct State {
    std::vector<Entry> entries;
    uint64_t next_id = 1;
    int raising = 0;
    bool dirty = false;
  };

 public:
  // Ends a lambda subscription when reset or destroyed.
  class Subscription {
   public:
    Subscription() = default;
    Subscription(Subscription&& o) noexcept : state_(std::move(o.state_)), id_(o.id_) { o.id_ = 0; }
    Subscription& operator=(Subscription&& o) noexcept {
      if (this != &o) {
        Reset();
        state_ = std::move(o.state_);
        id_ = o.id_;
        o.id_ = 0;
      }
      return *this;
    }
    ~Subscription() { Reset(); }
    // Removes the handler now.
    void Reset() {
      if (auto s = state_.lock()) RemoveId(*s, id_);
      state_.reset();
      id_ = 0;
    }
    bool Active() const { return id_ != 0 && !state_.expired(); }

   private:
    friend class Event;
    Subscription(std::weak_ptr<State> s, uint64_t id) : state_(std::move(s)), id_(id) {}
    std::weak_ptr<State> state_;
    uint64_t id_ = 0;
  };

  Event() = default;
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;

  // Adds a lambda or function; the handler stays until the returned subscription ends.
  [[nodiscard]] Subscription Add(std::function<void(Args...)> fn) {
    Entry e;
    e.id = state_->next_id++;
    e.fn = std::move(fn);
    const uint64_t id = e.id;
    state_->entries.push_back(std::move(e));
    return Subscription(state_, id);
  }

  // Adds obj->method. The same pair may be added more than once.
  template <class T, class M>
  void Add(T* obj, M method) {
    Entry e = MakeKey(obj, method);
    e.id = state_->next_id++;
    e.fn = [obj, method](Args... args) { (obj->*method)(args...); };
    if constexpr (std::is_base_of_v<Object, T>) {
      e.lifetime = obj->GetLifetime();
      e.watches_lifetime = true;
    }
    state_->entries.push_back(std::move(e));
  }

  // Removes the most recently added obj->method, if present.
  template <class T, class M>
  void Remove(T* obj, M method) {
    const Entry key = MakeKey(obj, method);
    auto& entries = state_->entries;
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
      if (!it->removed && it->object == key.object && it->method_type == key.method_type &&
          it->method == key.method) {
        RemoveId(*state_, it->id);
        return;
      }
    }
  }

  // Calls every handler in the order added.
  void Raise(Args... args) {
    auto state = state_;  // keeps the state alive if a handler destroys the event's owner
    ++state->raising;
    const size_t count = state->entries.size();
    for (size_t i = 0; i < count; ++i) {
      Entry& e = state->entries[i];
      if (e.removed) continue;
      if (e.watches_lifetime) {
        auto life = e.lifetime.lock();
        if (!life || !life->alive) {
          e.removed = true;
          state->dirty = true;
          continue;
        }
      }
      auto fn = e.fn;  // the vector may grow while the handler runs
      fn(args...);
    }
    if (--state->raising == 0 && state->dirty) Compact(*state);
  }
  void operator()(Args... args) { Raise(args...); }

  // Live handlers.
  int Count() const {
    int n = 0;
    for (const auto& e : state_->entries) n += e.removed ? 0 : 1;
    return n;
  }
  // Removes every handler.
  void Clear() {
    for (auto& e : state_->entries) e.removed = true;
    state_->dirty = true;
    if (state_->raising == 0) Compact(*state_);
  }

 private:
  template <class T, class M>
  static Entry MakeKey(T* obj, M method) {
    static_assert(std::is_member_function_pointer_v<M>, "Add(obj, &Class::Method)");
    static_assert(sizeof(M) <= 16, "member function pointer too large");
    Entry e;
    e.object = static_cast<const void*>(obj);
    e.method_type = &typeid(M);
    std::memcpy(e.method.data(), &method, sizeof(M));
    return e;
  }
  static void RemoveId(State& s, uint64_t id) {
    for (auto& e : s.entries) {
      if (e.id == id && !e.removed) {
        e.removed = true;
        s.dirty = true;
        break;
      }
    }
    if (s.raising == 0) Compact(s);
  }
  static void Compact(State& s) {
    std::erase_if(s.entries, [](const Entry& e) { return e.removed; });
    s.dirty = false;
  }

  std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace engine
