#pragma once
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace lumora::bake {

// One asset of the catalogue, with templates and frames already expanded.
struct AssetSpec {
  std::string name;
  std::string group;  // sprites: a free grouping ("ui", "fp", ...); sounds: the clip group
  std::string clip;   // sounds only: the clip name the game asks for
  nlohmann::json recipe;
};

// The asset catalogue: JSON files listing every sprite and sound with its recipe.
//
// Top-level keys: "include" (more files, relative to this one), "fonts" (key -> font file),
// "templates" (name -> recipe with "$arg" and "${arg}" placeholders), "sprites", "sounds".
// An entry may name a "template" with "args", add "layers+" to the template's layers, and give
// "frames" {"count", "arg", "from", "to"} to make an animation of count numbered sprites.
class Catalogue {
 public:
  // Reads a catalogue file and everything it includes; throws BakeError naming the entry.
  static Catalogue Load(const std::string& path);
  // Builds a catalogue from parsed JSON; includes resolve against baseDir.
  static Catalogue FromJson(const nlohmann::json& root, const std::string& baseDir,
                            const std::string& source);

  const std::vector<AssetSpec>& Sprites() const { return sprites_; }
  const std::vector<AssetSpec>& Sounds() const { return sounds_; }
  const std::map<std::string, std::string>& Fonts() const { return fonts_; }
  // The clip groups in the order the game searches them ("soundGroups"), if given.
  const std::vector<std::string>& SoundGroups() const { return soundGroups_; }
  // Every file read, for build dependencies.
  const std::vector<std::string>& Files() const { return files_; }
  // The sprite of that name, or null.
  const AssetSpec* FindSprite(const std::string& name) const;

 private:
  void Merge(const nlohmann::json& root, const std::string& baseDir, const std::string& source,
             int depth);
  void Finish();
  std::map<std::string, std::string> fonts_;
  std::vector<std::string> soundGroups_;
  std::map<std::string, nlohmann::json> templates_;
  std::vector<std::pair<std::string, nlohmann::json>> rawSprites_, rawSounds_;
  std::vector<AssetSpec> sprites_, sounds_;
  std::map<std::string, size_t> spriteIndex_;
  std::vector<std::string> files_;
};

}  // namespace lumora::bake
