#pragma once
#include <string>

struct AppOptions;

// The one place that registers the app's scenes with the engine.
class SceneRegistry {
 public:
  // Registers every scene; returns the name of the scene to start with.
  static std::string RegisterAll(const AppOptions& options);
};
