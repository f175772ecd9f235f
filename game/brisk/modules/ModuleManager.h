#pragma once
#include <map>
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/core/Component.h"
#include "game/brisk/TypeName.h"
#include "game/brisk/modules/GameConfig.h"
#include "game/brisk/modules/IModule.h"

namespace BriskTools {

// The process-wide registry of modules, keyed by class name without namespace. When created,
// the manager builds and registers every module of its config, in order.
class ModuleManager : public engine::Component {
 public:
  // The modules to build; read when the manager is created.
  std::shared_ptr<GameConfig> config;

  // Every registered module by class name; never cleared by the registry itself.
  static inline std::map<std::string, std::shared_ptr<IModule>> allModules;

  // The module registered under T's class name. Throws std::out_of_range when there is none
  // and std::bad_cast when the entry of that name is not a T.
  template <class T>
  static std::shared_ptr<T> GetModule() {
    auto found = std::dynamic_pointer_cast<T>(allModules.at(TypeName::ShortName(typeid(T))));
    if (!found) throw std::bad_cast();
    return found;
  }
  // Registers `module` under T's class name, replacing an earlier entry of that name.
  template <class T>
  static void AddModule(std::shared_ptr<T> module) {
    allModules[TypeName::ShortName(typeid(T))] = std::move(module);
  }
  // Registers `module` under the class name of its run-time type.
  static void AddModule(std::shared_ptr<IModule> module);
  // Removes the entry under T's class name, if any.
  template <class T>
  static void RemoveModule() {
    allModules.erase(TypeName::ShortName(typeid(T)));
  }
  // Removes the entry under the class name of `module`'s run-time type, if any.
  static void RemoveModule(const IModule& module);

 protected:
  void OnCreate() override;
};

}  // namespace BriskTools
