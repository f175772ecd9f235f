/*
 * Turns a theme and an asset name into a path under the root and parses the JSON found there,
 * reporting bad names, unopened files and parse errors alike as AssetError.
 */
#include "game/slot_engine/data/SlotAssets.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace Game::SlotEngine {
namespace {
// Asset names are plain words, so no name can point outside the slot folder.
bool IsPlainName(std::string_view s) {
  // The empty test is needed because all_of is true for an empty range.
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '-';
  });
}
}  // namespace

std::filesystem::path SlotAssets::PathOf(std::string_view theme, std::string_view name) const {
  // Checked before joining: "../x" is refused, as neither '.' nor '/' is in the allowed set.
  if (!IsPlainName(theme) || !IsPlainName(name)) {
    throw AssetError("bad asset name \"" + std::string(theme) + "/" + std::string(name) + "\"");
  }
  return root_ / "slots" / std::string(theme) / (std::string(name) + ".json");
}

nlohmann::json SlotAssets::LoadJson(std::string_view theme, std::string_view name) const {
  const auto path = PathOf(theme, name);
  std::ifstream file(path);
  if (!file) throw AssetError(path.string() + ": cannot open");
  try {
    return nlohmann::json::parse(file);
  } catch (const nlohmann::json::exception& e) {
    throw AssetError(path.string() + ": " + e.what());
  }
}

}  // namespace Game::SlotEngine
