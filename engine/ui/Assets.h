#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/MissingAssetError.h"
#include "engine/ui/Sprite.h"

namespace engine {

class AudioClip;

// The art and sound library: finds sprites ("sprites/<name>.png") and clips
// ("sounds/<name>.wav") by name in the baked-assets folder, with sizes, nine-slice borders
// (left, top, right, bottom), files and sound groups from its manifest.json. The folder is, in
// order: SetDirectory's, $LUMORA_ASSETS_DIR, the build's baked folder.
//
// A backend that draws and plays sets FilesRequired: then a missing file throws
// MissingAssetError with one line naming it. Headless runs need no files: a missing sprite is a
// placeholder of its manifest size (64×64 when unknown) and a missing clip lasts its manifest
// length (1 s when unknown).
class Assets {
 public:
  // A sound as the manifest lists it: the asset name, the clip name the game plays it by, its
  // clip group, length and whether it loops.
  struct SoundEntry {
    std::string name;
    std::string clip;
    std::string group;
    std::string kind;  // "sfx" or "music"
    double seconds = 0;
    bool loop = false;
  };

  // The folder assets are read from.
  static std::filesystem::path Directory();
  // Reads assets from `directory` from now on (empty: back to the default); forgets what was
  // loaded from files.
  static void SetDirectory(const std::filesystem::path& directory);
  // Whether a missing file is an error (see above). Off by default.
  static void SetFilesRequired(bool required);
  static bool FilesRequired();

  // The sprite called `name`, loaded once and shared.
  static std::shared_ptr<const Sprite> LoadSprite(std::string_view name);
  // Whether a sprite of that name was made in code, is in the manifest, or has a file.
  static bool HasSprite(std::string_view name);
  // Registers a sprite made in code from `rgba` pixels (0xAABBGGRR each, row by row); it
  // replaces a sprite of the same name.
  static std::shared_ptr<const Sprite> AddSprite(std::string name, int width, int height,
                                                 std::vector<uint32_t> rgba,
                                                 SpriteBorder border = {});

  // The clip called `name` with its sample data loaded, shared.
  static std::shared_ptr<AudioClip> LoadClip(std::string_view name);
  // Whether a clip of that name was added, is in the manifest, or has a file.
  static bool HasClip(std::string_view name);
  // Registers a clip made in code; it replaces a clip of the same name.
  static void AddClip(std::shared_ptr<AudioClip> clip);

  // Names listed in the manifest, in its order.
  static std::vector<std::string> ManifestSprites();
  static std::vector<std::string> ManifestSounds();
  // The manifest's sounds with their clip names and groups, in its order.
  static std::vector<SoundEntry> SoundEntries();
  // The clip groups in search order.
  static std::vector<std::string> SoundGroups();

  // Forgets every sprite and clip (tests); the directory setting stays.
  static void Clear();
};

}  // namespace engine
