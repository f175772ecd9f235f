#pragma once
#include <string>

namespace server {

// The analytics keys of a deployment, from its settings file (the game's JSON object of string
// settings): AMPLITUDE_API_KEY and APPSFLYER_API_KEY.
struct DeploymentKeys {
  std::string analyticsKey;
  std::string attributionKey;

  // Reads `path`, or when it is empty $LUMORA_SETTINGS, else the build's settings file. Throws
  // std::runtime_error when the file cannot be read as a JSON object.
  static DeploymentKeys Read(const std::string& path);
};

}  // namespace server
