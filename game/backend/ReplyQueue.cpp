/*
 * Pairs worker-thread answers with main-thread callbacks through a number: Add files the callback
 * under a new id, and Deliver posts a task that looks the id up and runs it. The tasks hold only a
 * weak reference to the shared state, so destroying the queue turns the pending ones into no-ops.
 */
#include "game/backend/ReplyQueue.h"

#include "engine/core/MainThread.h"

namespace Game::Networking::PlayFab {

ReplyQueue::ReplyQueue() : state_(std::make_shared<State>()) {}

ReplyQueue::~ReplyQueue() {
  // Declared before the lock so that it is destroyed after the unlock: the callbacks' captures are
  // then released without the mutex held.
  std::unordered_map<uint64_t, Callback> dropped;
  std::lock_guard lock(state_->mutex);
  dropped.swap(state_->callbacks);
}

uint64_t ReplyQueue::Add(Callback callback) {
  std::lock_guard lock(state_->mutex);
  // Ids start at 1.
  const uint64_t id = ++state_->lastId;
  state_->callbacks.emplace(id, std::move(callback));
  return id;
}

void ReplyQueue::Deliver(uint64_t id, BackendReply response) {
  std::weak_ptr<State> weak = state_;
  engine::MainThread::Post([weak, id, response = std::move(response)]() mutable {
    std::shared_ptr<State> state = weak.lock();
    if (!state) return;
    Callback callback;
    {
      std::lock_guard lock(state->mutex);
      auto it = state->callbacks.find(id);
      // An id already answered is gone from the map, so a second delivery does nothing.
      if (it == state->callbacks.end()) return;
      callback = std::move(it->second);
      state->callbacks.erase(it);
    }
    // Runs after the unlock, so the callback may itself call Add or Waiting without deadlocking.
    if (callback) callback(std::move(response));
  });
}

int ReplyQueue::Waiting() const {
  std::lock_guard lock(state_->mutex);
  return static_cast<int>(state_->callbacks.size());
}

}  // namespace Game::Networking::PlayFab
