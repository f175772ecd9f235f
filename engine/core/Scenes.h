#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/SceneLoadOperation.h"

namespace engine {

// The scene registry. A scene is a builder function that creates its root objects. Loading
// destroys every root not marked DontDestroyOnLoad, then runs the builder.
class Scenes {
 public:
  using Builder = std::function<void()>;

  // Registers (or replaces) the builder of `name`.
  static void Register(std::string name, Builder builder);
  static bool Has(std::string_view name);
  static std::vector<std::string> Names();
  // Name of the scene last loaded (empty before any).
  static const std::string& Active();

  // Replaces the current scene: at once outside a frame, else at the end of the frame.
  // False (and an error line) when no such scene is registered.
  static bool Load(std::string_view name);
  // Starts an asynchronous load. An unknown scene gives an operation that is done and failed
  // with "no such scene: <name>", its completion called in the next frame.
  static std::shared_ptr<SceneLoadOperation> LoadAsync(std::string_view name);
  // Frames an asynchronous load takes to reach 0.9 (default 10).
  static void SetAsyncLoadFrames(int frames);

  // Called by the engine once per frame: loading operations make progress.
  static void AdvanceLoads();
  // Called by the engine at the end of each frame; true when it did something.
  static bool ProcessPending();
  // Forgets the active scene and pending loads (registered builders stay).
  static void ResetState();

 private:
  static void LoadNow(const std::string& name);
};

}  // namespace engine
