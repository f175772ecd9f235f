#pragma once
#include <filesystem>
#include <string_view>

#include <nlohmann/json.hpp>

namespace Game::Data {

// The progression data assets: <folder>/<name>.json. The folder is, in order: SetDirectory's,
// $LUMORA_PROGRESSION_ASSETS_DIR, the build's assets/progression.
class ProgressionAssets {
 public:
  // The folder assets are read from.
  static std::filesystem::path Directory();
  // Reads assets from `directory` from now on; empty goes back to the default.
  static void SetDirectory(const std::filesystem::path& directory);
  // The parsed asset `name`; throws std::runtime_error naming the file when it is missing or not
  // JSON (a broken asset is an authoring error).
  static nlohmann::json Load(std::string_view name);
};

}  // namespace Game::Data
