#pragma once
#include <functional>

namespace engine {

// Work finished on other threads hands its result back here; the engine drains the queue once
// per frame, on the main thread, in the order posted.
class MainThread {
 public:
  // Queues `fn` to run on the main thread; safe from any thread.
  static void Post(std::function<void()> fn);
  // Runs everything queued so far; returns how many ran. Called by the frame loop.
  static int Drain();
  // Number of calls waiting.
  static int Pending();
};

}  // namespace engine
