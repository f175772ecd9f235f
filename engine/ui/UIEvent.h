#pragma once
#include <algorithm>
#include <cstdint>
#include <functional>
#include <vector>

namespace engine {

// A listener list for user-interface events (a button's click, a toggle's change). Listeners are
// added and removed by id, or all at once; the list may change while it is invoked: removed
// listeners are not called again, added ones first run at the next invoke.
template <class... Args>
class UIEvent {
 public:
  using Id = uint64_t;

  // Adds `fn`; keep the id to remove it.
  Id AddListener(std::function<void(Args...)> fn) {
    entries_.push_back({next_, std::move(fn)});
    return next_++;
  }
  // Removes the listener `id` (unknown ids are ignored).
  void RemoveListener(Id id) {
    std::erase_if(entries_, [id](const Entry& e) { return e.id == id; });
  }
  // Removes every listener.
  void RemoveAllListeners() { entries_.clear(); }
  // Calls the listeners in the order added.
  void Invoke(Args... args) {
    const std::vector<Entry> snapshot = entries_;
    for (const Entry& e : snapshot) {
      const bool live = std::any_of(entries_.begin(), entries_.end(),
                                    [&](const Entry& x) { return x.id == e.id; });
      if (live) e.fn(args...);
    }
  }
  int ListenerCount() const { return static_cast<int>(entries_.size()); }

 private:
  struct Entry {
    Id id;
    std::function<void(Args...)> fn;
  };
  std::vector<Entry> entries_;
  Id next_ = 1;
};

}  // namespace engine
