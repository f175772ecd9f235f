/*
 * Loads a JSON object of settings on the first Get or Path into one process-wide store that later
 * lookups read. Calling Load again replaces the whole store, including the record of warned keys.
 * Even a lookup can change the store, by loading it or by recording a warned key.
 */
#include "game/frame/constants/DeploymentSettings.h"

#include <cstdlib>
#include <fstream>
#include <map>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

#ifndef LUMORA_SETTINGS_FILE
#define LUMORA_SETTINGS_FILE "assets/settings.json"
#endif

namespace Game::GlobalConstants {
namespace {

struct Store {
  bool loaded = false;
  std::string path;
  std::map<std::string, std::string, std::less<>> values;
  std::set<std::string, std::less<>> warned;
};

Store& S() {
  static Store store;
  return store;
}

}  // namespace

std::string DeploymentSettings::DefaultPath() {
  const char* fromEnv = std::getenv("LUMORA_SETTINGS");
  return fromEnv && *fromEnv ? std::string(fromEnv) : std::string(LUMORA_SETTINGS_FILE);
}

bool DeploymentSettings::Load(const std::string& path) {
  Store& s = S();
  // Set before the file is opened, so a failed load also counts as loaded and later lookups
  // neither retry it nor repeat the error.
  s.loaded = true;
  s.path = path.empty() ? DefaultPath() : path;
  s.values.clear();
  s.warned.clear();
  std::ifstream in(s.path);
  if (!in) {
    engine::Log::Error("Deployment settings not found: " + s.path);
    return false;
  }
  // With exceptions turned off, malformed text yields a discarded value, which is not an object
  // and so takes the error path below.
  const nlohmann::json root = nlohmann::json::parse(in, nullptr, false);
  if (!root.is_object()) {
    engine::Log::Error("Deployment settings are not a JSON object: " + s.path);
    return false;
  }
  for (const auto& [key, value] : root.items())
    if (value.is_string()) s.values[key] = value.get<std::string>();
  return true;
}

std::string DeploymentSettings::Get(std::string_view key) {
  Store& s = S();
  if (!s.loaded) Load();
  if (auto it = s.values.find(key); it != s.values.end()) return it->second;
  if (s.warned.insert(std::string(key)).second)
    engine::Log::Warning("Deployment setting missing: " + std::string(key));
  return {};
}

std::string DeploymentSettings::Path() {
  if (!S().loaded) Load();
  return S().path;
}

}  // namespace Game::GlobalConstants
