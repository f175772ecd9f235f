/*
 * Turns the config's assets into registered modules, each keyed by the class name of its run-time
 * type.
 */
#include "game/brisk/modules/ModuleManager.h"

namespace BriskTools {

void ModuleManager::AddModule(std::shared_ptr<IModule> module) {
  if (!module) return;
  // typeid on a reference to a polymorphic object yields its dynamic type.
  const IModule& m = *module;
  allModules[TypeName::ShortName(typeid(m))] = std::move(module);
}

void ModuleManager::RemoveModule(const IModule& module) {
  allModules.erase(TypeName::ShortName(typeid(module)));
}

void ModuleManager::OnCreate() {
  if (!config) return;
  for (auto& moduleConfig : config->allConfigs)
    if (moduleConfig) AddModule(moduleConfig->InitModule());
}

}  // namespace BriskTools
