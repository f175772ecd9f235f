#pragma once

namespace BriskTools {

template <class T>
class ModuleConfig;

// A module of the game, built and set up from its data asset.
class IModule {
 public:
  virtual ~IModule() = default;
  // Sets the module up from the asset that built it.
  virtual void Initialize(ModuleConfig<void>& config) = 0;
};

}  // namespace BriskTools
