/*
 * Passes calls from any thread to the one that drains them, through a mutex-guarded queue.
 */
#include "engine/core/MainThread.h"

#include <deque>
#include <mutex>

namespace engine {
namespace {
std::mutex g_mutex;
std::deque<std::function<void()>> g_queue;
}  // namespace

void MainThread::Post(std::function<void()> fn) {
  if (!fn) return;
  std::lock_guard lock(g_mutex);
  g_queue.push_back(std::move(fn));
}

int MainThread::Drain() {
  std::deque<std::function<void()>> batch;
  {
    std::lock_guard lock(g_mutex);
    // Taking the whole batch lets the calls run unlocked, so they may Post; what they add waits
    // for the next Drain.
    batch.swap(g_queue);
  }
  for (auto& fn : batch) fn();
  return static_cast<int>(batch.size());
}

int MainThread::Pending() {
  std::lock_guard lock(g_mutex);
  return static_cast<int>(g_queue.size());
}

}  // namespace engine
