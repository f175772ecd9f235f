#include "engine/platform/Toast.h"

#include <algorithm>
#include <deque>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

struct Queue {
  std::deque<Toast::Message> messages;  // front is showing
  double shownAt = 0;                   // real time the front one appeared
  uint64_t nextId = 1;
};

Queue& Q() {
  static Queue queue;
  return queue;
}

// Ends the toast whose time is up; the next one starts now, so after a long frame it still
// gets its whole duration on screen.
void Advance() {
  Queue& q = Q();
  const double now = Time::RealTime();
  while (!q.messages.empty() && now - q.shownAt >= q.messages.front().seconds) {
    q.messages.pop_front();
    q.shownAt = now;
  }
}

// Registered at start-up: a first Show inside a running system step must not add a system.
[[maybe_unused]] const bool kRegistered = [] {
  Engine::AddSystem("toast", 900, Advance, [] { Toast::Clear(); });
  return true;
}();

}  // namespace

void Toast::Show(const std::string& text, float seconds) {
  Queue& q = Q();
  if (q.messages.empty()) q.shownAt = Time::RealTime();
  q.messages.push_back(Message{text, std::max(seconds, 0.f), q.nextId++});
}

std::optional<Toast::Message> Toast::Current() {
  const Queue& q = Q();
  if (q.messages.empty()) return std::nullopt;
  return q.messages.front();
}

std::vector<Toast::Message> Toast::Pending() {
  const Queue& q = Q();
  if (q.messages.empty()) return {};
  return {q.messages.begin() + 1, q.messages.end()};
}

void Toast::Clear() {
  Q().messages.clear();
}

}  // namespace engine
