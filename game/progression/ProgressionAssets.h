#pragma once
#include <filesystem>
#include <stdexcept>
#include <string>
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
  // The asset `name` read as a T; a field that does not read throws std::runtime_error too.
  template <class T>
  static T LoadAs(std::string_view name) {
    try {
      return Load(name).get<T>();
    } catch (const nlohmann::json::exception& e) {
      throw std::runtime_error("data asset " + std::string(name) + ": " + e.what());
    }
  }
};

}  // namespace Game::Data
