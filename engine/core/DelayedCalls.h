#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

// Named calls due at a game time, optionally repeating. Owned by the engine; a call whose
// owner died is dropped.
class DelayedCalls {
 public:
  void Add(const void* owner, std::weak_ptr<Lifetime> life, std::string name, double due,
           double repeatRate, std::function<void()> fn);
  // Cancels the owner's calls named `name` (all of them when name is empty and `all`).
  void Cancel(const void* owner, std::string_view name, bool all);
  bool IsPending(const void* owner, std::string_view name, bool any) const;
  // Runs every call whose time has come, in due order.
  void Step(double now);
  std::optional<double> NextDue() const;
  void Clear() { calls_.clear(); }

 private:
  struct Call {
    uint64_t id;
    const void* owner;
    std::weak_ptr<Lifetime> life;
    std::string name;
    double due;
    double rate;
    std::function<void()> fn;
    bool cancelled = false;
  };
  std::vector<Call> calls_;
  uint64_t next_id_ = 1;
};

}  // namespace engine
