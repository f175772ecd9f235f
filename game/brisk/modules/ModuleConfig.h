#pragma once
#include <memory>
#include <type_traits>

#include "game/brisk/modules/IModule.h"

namespace BriskTools {

template <class T = void>
class ModuleConfig;

// The data asset a module is built from.
template <>
class ModuleConfig<void> {
 public:
  virtual ~ModuleConfig() = default;
  // The asset's module, set up from this asset.
  virtual std::shared_ptr<IModule> InitModule() = 0;
};

// Builds a module of class T (default-constructed on first use, then reused) and initialises it
// with this asset.
template <class T>
class ModuleConfig : public ModuleConfig<> {
  static_assert(std::is_base_of_v<IModule, T> && std::is_default_constructible_v<T>);

 public:
  std::shared_ptr<IModule> InitModule() override {
    if (!module) module = std::make_shared<T>();
    module->Initialize(*this);
    return module;
  }

 private:
  std::shared_ptr<T> module;
};

}  // namespace BriskTools
