#pragma once
#include <string>
#include <string_view>

namespace Game::GlobalConstants {

// The deployment settings of this build (service addresses, keys and ids), read from a JSON
// object of string values. The file is the one named by the environment variable
// LUMORA_SETTINGS when it is set, else the build's LUMORA_SETTINGS_FILE (assets/settings.json
// of the source tree by default). Nothing secret is compiled in: a build that needs real keys
// ships its own file.
class DeploymentSettings {
 public:
  // The value of `key`; "" (and a warning, once per key) when the file has no such string.
  static std::string Get(std::string_view key);
  // Reads the settings from `path`, or from the default place when `path` is empty. On failure
  // (error line) every setting reads as ""; returns whether the file was read.
  static bool Load(const std::string& path = "");
  // The file the settings were last read from.
  static std::string Path();
  // Where Load() looks by default: LUMORA_SETTINGS, else the build's file.
  static std::string DefaultPath();
};

}  // namespace Game::GlobalConstants
