/*
 * Holds callbacks in one flat list and runs the due ones on each Step. Cancelling only marks an
 * entry; Step skips marked entries and erases them at its end, so the list never shrinks through
 * Cancel during a callback.
 */
#include "engine/core/DelayedCalls.h"

#include <algorithm>

namespace engine {

void DelayedCalls::Add(const void* owner, std::weak_ptr<Lifetime> life, std::string name,
                       double due, double repeatRate, std::function<void()> fn) {
  // Ids only grow, so calls due at the same time run in the order they were added.
  calls_.push_back({next_id_++, owner, std::move(life), std::move(name), due, repeatRate,
                    std::move(fn)});
}

void DelayedCalls::Cancel(const void* owner, std::string_view name, bool all) {
  for (auto& c : calls_)
    if (c.owner == owner && (all || c.name == name)) c.cancelled = true;
}

bool DelayedCalls::IsPending(const void* owner, std::string_view name, bool any) const {
  return std::any_of(calls_.begin(), calls_.end(), [&](const Call& c) {
    return !c.cancelled && c.owner == owner && (any || c.name == name);
  });
}

void DelayedCalls::Step(double now) {
  // Collect due ids first: a call may add or cancel others.
  std::vector<std::pair<double, uint64_t>> due;
  for (const auto& c : calls_)
    if (!c.cancelled && c.due <= now + 1e-9) due.emplace_back(c.due, c.id);
  std::sort(due.begin(), due.end());
  for (const auto& entry : due) {
    const uint64_t id = entry.second;
    // Looked up again by id, since an earlier callback may have reallocated the list.
    auto it = std::find_if(calls_.begin(), calls_.end(), [id](const Call& c) { return c.id == id; });
    if (it == calls_.end() || it->cancelled) continue;
    auto life = it->life.lock();
    if (!life || !life->alive) {
      it->cancelled = true;
      continue;
    }
    // Copied because the callback may add calls and move the stored function while it runs.
    auto fn = it->fn;
    if (it->rate > 0) {
      // Counting from the old due time avoids drift. Due 1.0, rate 0.5, now 1.8: it runs once, and
      // 1.5 waits for the next Step.
      it->due += it->rate;
    } else {
      it->cancelled = true;
    }
    fn();
  }
  std::erase_if(calls_, [](const Call& c) { return c.cancelled; });
}

std::optional<double> DelayedCalls::NextDue() const {
  std::optional<double> best;
  for (const auto& c : calls_)
    if (!c.cancelled && (!best || c.due < *best)) best = c.due;
  return best;
}

}  // namespace engine
