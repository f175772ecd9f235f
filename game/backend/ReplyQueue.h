#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <unordered_map>

#include "game/backend/BackendReply.h"

namespace Game::Networking::PlayFab {

// Hands responses made on worker threads to their callbacks on the main thread. Callbacks stay
// here, so they are made, run and destroyed on the main thread only; workers see a number. Once
// the queue is destroyed, answers still to come are dropped.
class ReplyQueue {
 public:
  using Callback = std::function<void(BackendReply)>;

  ReplyQueue();
  ~ReplyQueue();
  ReplyQueue(const ReplyQueue&) = delete;
  ReplyQueue& operator=(const ReplyQueue&) = delete;

  // Keeps `callback` (main thread) and returns the number to deliver its answer under.
  uint64_t Add(Callback callback);
  // Posts `reply` to the callback numbered `id`; safe from any thread.
  void Deliver(uint64_t id, BackendReply response);
  // Callbacks still waiting for their answer.
  int Waiting() const;

 private:
  struct State {
    mutable std::mutex mutex;
    std::unordered_map<uint64_t, Callback> callbacks;
    uint64_t lastId = 0;
  };
  std::shared_ptr<State> state_;
};

}  // namespace Game::Networking::PlayFab
