/*
 * Picks one settings file, parses it as JSON and copies two string entries out of it. An
 * unreadable file or a root that is not an object throws.
 */
#include "server/DeploymentKeys.h"

#include <cstdlib>
#include <fstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

#ifndef LUMORA_SETTINGS_FILE
#define LUMORA_SETTINGS_FILE "assets/settings.json"
#endif

namespace server {

DeploymentKeys DeploymentKeys::Read(const std::string& path) {
  std::string file = path;
  if (file.empty()) {
    const char* fromEnv = std::getenv("LUMORA_SETTINGS");
    // A variable set to empty text counts as unset.
    file = fromEnv && *fromEnv ? fromEnv : LUMORA_SETTINGS_FILE;
  }
  std::ifstream in(file);
  if (!in) throw std::runtime_error("cannot read the deployment settings " + file);
  // With exceptions off, malformed text gives a discarded value, which the is_object check
  // rejects.
  const nlohmann::json root = nlohmann::json::parse(in, nullptr, false);
  if (!root.is_object()) throw std::runtime_error(file + " is not a JSON object");
  DeploymentKeys keys;
  // A missing or non-string entry yields an empty string instead of an error.
  auto text = [&root](const char* key) {
    auto found = root.find(key);
    return found != root.end() && found->is_string() ? found->get<std::string>() : std::string();
  };
  keys.analyticsKey = text("AMPLITUDE_API_KEY");
  keys.attributionKey = text("APPSFLYER_API_KEY");
  return keys;
}

}  // namespace server
