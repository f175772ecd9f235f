/*
 * Maps scene names to builder functions and decides when a switch happens. Outside a frame Load
 * switches at once; inside one it leaves the name for ProcessPending. LoadAsync queues an
 * operation that AdvanceLoads brings to 0.9 and ProcessPending activates once allowed. Both routes
 * end in LoadNow and share the single Registry.
 */
#include "engine/core/Scenes.h"

#include <algorithm>
#include <map>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {
namespace {
struct Registry {
  std::map<std::string, Scenes::Builder, std::less<>> builders;
  std::string active;
  std::string pending_sync;
  std::vector<std::shared_ptr<SceneLoadOperation>> async_ops;
  int async_frames = 10;
};
Registry& R() {
  static Registry r;
  return r;
}
std::string NoSuchScene(std::string_view name) { return "no such scene: " + std::string(name); }
}  // namespace

void Scenes::Register(std::string name, Builder builder) {
  R().builders[std::move(name)] = std::move(builder);
}

bool Scenes::Has(std::string_view name) { return R().builders.find(name) != R().builders.end(); }

std::vector<std::string> Scenes::Names() {
  std::vector<std::string> out;
  for (auto& [name, _] : R().builders) out.push_back(name);
  return out;
}

const std::string& Scenes::Active() { return R().active; }

bool Scenes::Load(std::string_view name) {
  if (!Has(name)) {
    Log::Error(NoSuchScene(name));
    return false;
  }
  if (Engine::InFrame()) {
    // There is one slot, so a second Load in the same frame replaces the first.
    R().pending_sync = std::string(name);
  } else {
    LoadNow(std::string(name));
  }
  return true;
}

std::shared_ptr<SceneLoadOperation> Scenes::LoadAsync(std::string_view name) {
  auto op = std::make_shared<SceneLoadOperation>(std::string(name));
  if (!Has(name)) {
    op->error_ = NoSuchScene(name);
    Log::Error(op->error_);
  }
  R().async_ops.push_back(op);
  return op;
}

void Scenes::SetAsyncLoadFrames(int frames) { R().async_frames = std::max(1, frames); }

void Scenes::LoadNow(const std::string& name) {
  auto it = R().builders.find(name);
  if (it == R().builders.end()) return;
  Builder builder = it->second;  // the builder may register scenes
  Engine::CallbackScope scope;
  Engine::DestroySceneRoots();
  R().active = name;
  builder();
}

bool Scenes::ProcessPending() {
  Registry& r = R();
  bool worked = false;
  if (!r.pending_sync.empty()) {
    // Taken out before LoadNow, so a name that the builder queues through Load is not wiped
    // afterwards.
    std::string name = std::move(r.pending_sync);
    r.pending_sync.clear();
    LoadNow(name);
    worked = true;
  }
  // One asynchronous activation per flush; the others keep loading.
  for (size_t i = 0; i < r.async_ops.size(); ++i) {
    auto op = r.async_ops[i];
    if (op->Failed()) {
      op->done_ = true;
      // Removed before the callback, which may queue new loads; the local op keeps the operation
      // alive. At i = 0 the decrement wraps, and the loop's ++i brings it back to 0.
      r.async_ops.erase(r.async_ops.begin() + static_cast<long>(i--));
      if (op->completed_) op->completed_(*op);
      worked = true;
      continue;
    }
    if (op->progress_ < 0.9f || !op->allow_activation_) continue;
    r.async_ops.erase(r.async_ops.begin() + static_cast<long>(i--));
    LoadNow(op->scene_);
    op->progress_ = 1;
    op->done_ = true;
    if (op->completed_) op->completed_(*op);
    return true;
  }
  return worked;
}

void Scenes::AdvanceLoads() {
  for (auto& op : R().async_ops) {
    if (op->Failed() || op->progress_ >= 0.9f) continue;
    ++op->frames_loaded_;
    // With async_frames at 10, the fifth call gives 0.9 * 5 / 10 = 0.45 and the tenth reaches 0.9.
    op->progress_ = std::min(0.9f, 0.9f * op->frames_loaded_ / R().async_frames);
  }
}

void Scenes::ResetState() {
  R().active.clear();
  R().pending_sync.clear();
  // Operations dropped here do not get their completion callback.
  R().async_ops.clear();
}

}  // namespace engine
