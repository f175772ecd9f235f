#pragma once
#include <filesystem>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>

namespace Game::SlotEngine {

// A data asset that could not be read: missing file, bad JSON, missing field or bad value.
class AssetError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Slot data assets by name: <root>/slots/<theme>/<name>.json, keys being the record's fields.
class SlotAssets {
 public:
  explicit SlotAssets(std::filesystem::path root) : root_(std::move(root)) {}

  const std::filesystem::path& Root() const { return root_; }

  // Path of an asset; theme and name must be plain names (letters, digits, '_', '-').
  std::filesystem::path PathOf(std::string_view theme, std::string_view name) const;

  // The parsed JSON of an asset; AssetError naming the file on any failure.
  nlohmann::json LoadJson(std::string_view theme, std::string_view name) const;

  // An asset read into record A; AssetError naming the file and the fault.
  template <class A>
  A Load(std::string_view theme, std::string_view name) const {
    const nlohmann::json j = LoadJson(theme, name);
    try {
      return j.get<A>();
    } catch (const std::exception& e) {
      throw AssetError(PathOf(theme, name).string() + ": " + e.what());
    }
  }

  // The asset named by field `field` of another asset's JSON (a reference by name).
  template <class A>
  A LoadReferenced(std::string_view theme, const nlohmann::json& owner,
                   std::string_view field) const {
    const auto it = owner.find(std::string(field));
    if (it == owner.end() || !it->is_string()) {
      throw AssetError(std::string(theme) + ": no asset reference in field " + std::string(field));
    }
    return Load<A>(theme, it->get<std::string>());
  }

 private:
  std::filesystem::path root_;
};

}  // namespace Game::SlotEngine
