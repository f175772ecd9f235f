#include "engine/ui/Assets.h"

#include <cstdlib>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/audio/WavFile.h"
#include "engine/core/Log.h"

#ifndef LUMORA_DEFAULT_ASSETS_DIR
#define LUMORA_DEFAULT_ASSETS_DIR "assets/baked"
#endif

namespace engine {
namespace {

struct SpriteInfo {
  // Zero means the manifest gave no size.
  int width = 0, height = 0;
  SpriteBorder border;
  std::string file;  // relative to the folder; empty: sprites/<name>.png
};

struct Library {
  std::filesystem::path directory;  // override; empty uses the default
  bool filesRequired = false;
  // Means an attempt was made, not that it succeeded.
  bool manifestRead = false;
  std::vector<std::string> spriteOrder, soundOrder;
  std::map<std::string, SpriteInfo, std::less<>> spriteInfo;
  std::map<std::string, double, std::less<>> soundLength;
  // Holds only sounds whose entry names a file; others use sounds/<name>.wav.
  std::map<std::string, std::string, std::less<>> soundFile;
  std::vector<Assets::SoundEntry> soundEntries;
  std::vector<std::string> soundGroups;
  std::map<std::string, std::shared_ptr<const Sprite>, std::less<>> sprites;
  std::map<std::string, std::shared_ptr<AudioClip>, std::less<>> clips;
  std::map<std::string, bool, std::less<>> madeInCode;  // names added in code survive SetDirectory
  // Neither SetDirectory nor Clear resets this, so a sprite loaded again gets a new id.
  uint64_t nextId = 1;
};

Library& L() {
  static Library* lib = new Library();  // never destroyed: clips may outlive static teardown
  return *lib;
}

// Returns the first listed key that holds a number; keys with other types are passed over as if
// absent.
float Num(const nlohmann::json& o, std::initializer_list<const char*> keys, float fallback = 0) {
  for (const char* k : keys)
    if (auto it = o.find(k); it != o.end() && it->is_number()) return it->get<float>();
  return fallback;
}

SpriteBorder ReadBorder(const nlohmann::json& entry) {
  // The first spelling with a usable form wins. A single number sets all four sides, so 8 gives
  // {8, 8, 8, 8}; an array must have four items, in the order left, top, right, bottom.
  for (const char* key : {"border", "nineSlice", "slice", "borders"}) {
    auto it = entry.find(key);
    if (it == entry.end()) continue;
    if (it->is_array() && it->size() == 4)
      return {(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>(),
              (*it)[3].get<float>()};
    if (it->is_number()) {
      const float b = it->get<float>();
      return {b, b, b, b};
    }
    if (it->is_object())
      return {Num(*it, {"left", "l"}), Num(*it, {"top", "t"}), Num(*it, {"right", "r"}),
              Num(*it, {"bottom", "b"})};
  }
  return {};
}

// Accepts either a list of entries with "name" or an object keyed by name.
template <class Fn>
void ForEachEntry(const nlohmann::json& node, Fn fn) {
  if (node.is_array()) {
    for (const auto& e : node) {
      // A bare string is an entry with no properties, so its sizes and lengths take their
      // fallbacks.
      if (e.is_string())
        fn(e.get<std::string>(), nlohmann::json::object());
      else if (e.is_object() && e.contains("name"))
        fn(e["name"].get<std::string>(), e);
    }
  } else if (node.is_object()) {
    for (auto it = node.begin(); it != node.end(); ++it) fn(it.key(), it.value());
  }
}

void ReadManifest() {
  Library& l = L();
  if (l.manifestRead) return;
  // Set before opening the file, so a missing or broken manifest is tried once rather than on
  // every lookup.
  l.manifestRead = true;
  const auto path = Assets::Directory() / "manifest.json";
  std::ifstream in(path);
  if (!in) return;
  // The false turns off parse exceptions; bad JSON comes back as a discarded value instead.
  nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
  if (doc.is_discarded()) {
    Log::Warning("assets: cannot read " + path.string());
    return;
  }
  if (auto s = doc.find("sprites"); s != doc.end()) {
    ForEachEntry(*s, [&](const std::string& name, const nlohmann::json& e) {
      SpriteInfo info{static_cast<int>(Num(e, {"width", "w"})),
                      static_cast<int>(Num(e, {"height", "h"})),
                      ReadBorder(e),
                      {}};
      // A two-item "size" overrides separate width and height keys.
      if (auto size = e.find("size"); size != e.end() && size->is_array() && size->size() == 2) {
        info.width = (*size)[0].get<int>();
        info.height = (*size)[1].get<int>();
      }
      if (auto f = e.find("file"); f != e.end() && f->is_string())
        info.file = f->get<std::string>();
      l.spriteOrder.push_back(name);
      // For a repeated name the last entry's data wins, while the order list keeps both mentions.
      l.spriteInfo[name] = info;
    });
  }
  if (auto s = doc.find("sounds"); s != doc.end()) {
    ForEachEntry(*s, [&](const std::string& name, const nlohmann::json& e) {
      l.soundOrder.push_back(name);
      // A sound without a length is stored as 0, which still makes it known to HasClip; LoadClip
      // treats 0 as unknown.
      l.soundLength[name] = Num(e, {"seconds", "length", "duration"});
      if (auto f = e.find("file"); f != e.end() && f->is_string())
        l.soundFile[name] = f->get<std::string>();
      Assets::SoundEntry entry;
      entry.name = name;
      // Without its own clip name, a sound is played by its asset name.
      entry.clip = e.value("clip", name);
      entry.group = e.value("group", std::string());
      entry.kind = e.value("kind", std::string("sfx"));
      entry.seconds = l.soundLength[name];
      entry.loop = e.value("loop", false);
      l.soundEntries.push_back(std::move(entry));
    });
  }
  if (auto g = doc.find("soundGroups"); g != doc.end() && g->is_array())
    for (const auto& name : *g)
      if (name.is_string()) l.soundGroups.push_back(name.get<std::string>());
}

// Width and height from a PNG's header, without decoding it.
bool PngSize(const std::filesystem::path& path, int& w, int& h) {
  std::ifstream in(path, std::ios::binary);
  unsigned char head[24];
  // These 24 bytes are the 8-byte signature, the first chunk's length and type, then width and
  // height at offsets 16 and 20. A shorter file fails here.
  if (!in.read(reinterpret_cast<char*>(head), sizeof head)) return false;
  static const unsigned char sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  if (!std::equal(sig, sig + 8, head)) return false;
  auto be = [&](int at) {
    // PNG stores numbers with the high byte first: 0, 0, 1, 0 gives 256.
    return (head[at] << 24) | (head[at + 1] << 16) | (head[at + 2] << 8) | head[at + 3];
  };
  w = be(16);
  h = be(20);
  // Also rejects sizes with the top bit set, which come out negative.
  return w > 0 && h > 0;
}

[[noreturn]] void Missing(const std::string& relative) {
  throw MissingAssetError("missing asset: " + relative + " (looked in " +
                          Assets::Directory().string() + ")");
}

}  // namespace

std::filesystem::path Assets::Directory() {
  if (!L().directory.empty()) return L().directory;
  // A variable that is set but empty counts as unset.
  if (const char* env = std::getenv("LUMORA_ASSETS_DIR"); env && *env) return env;
  return LUMORA_DEFAULT_ASSETS_DIR;
}

void Assets::SetDirectory(const std::filesystem::path& directory) {
  Library& l = L();
  l.directory = directory;
  l.manifestRead = false;
  l.spriteOrder.clear();
  l.soundOrder.clear();
  l.spriteInfo.clear();
  l.soundLength.clear();
  l.soundFile.clear();
  l.soundEntries.clear();
  l.soundGroups.clear();
  // Sprites and clips already handed out stay valid, since their holders share ownership; only the
  // cache lets go of them.
  std::erase_if(l.sprites, [&](const auto& kv) { return !l.madeInCode.count(kv.first); });
  std::erase_if(l.clips, [&](const auto& kv) { return !l.madeInCode.count(kv.first); });
}

void Assets::SetFilesRequired(bool required) {
  L().filesRequired = required;
}
bool Assets::FilesRequired() {
  return L().filesRequired;
}

std::shared_ptr<const Sprite> Assets::LoadSprite(std::string_view name) {
  Library& l = L();
  // Looking here first lets a sprite made in code take the place of a file of the same name.
  if (auto it = l.sprites.find(name); it != l.sprites.end()) return it->second;
  ReadManifest();
  auto info = l.spriteInfo.find(name);
  const bool listed = info != l.spriteInfo.end();
  const std::string relative = listed && !info->second.file.empty()
                                   ? info->second.file
                                   : "sprites/" + std::string(name) + ".png";
  auto sprite = std::make_shared<Sprite>();
  sprite->name = std::string(name);
  sprite->id = l.nextId++;
  sprite->file = Directory() / relative;
  // Manifest values go in first. A readable PNG then replaces the size but not the border, so a
  // 100×50 entry with a 200×100 file loads as 200×100.
  if (listed) {
    sprite->width = info->second.width;
    sprite->height = info->second.height;
    sprite->border = info->second.border;
  }
  int w = 0, h = 0;
  if (PngSize(sprite->file, w, h)) {
    sprite->width = w;
    sprite->height = h;
  } else if (l.filesRequired) {
    // Throws before the sprite is cached, so a later call looks for the file again.
    Missing(relative);
  } else {
    sprite->placeholder = true;
    sprite->file.clear();
    // One bad side replaces both: 120×0 becomes 64×64.
    if (sprite->width <= 0 || sprite->height <= 0) sprite->width = sprite->height = 64;
  }
  l.sprites.emplace(std::string(name), sprite);
  return sprite;
}

bool Assets::HasSprite(std::string_view name) {
  Library& l = L();
  if (l.sprites.count(name)) return true;
  ReadManifest();
  // A manifest entry is enough, even without its file, so LoadSprite can still throw for this name
  // when files are required.
  if (l.spriteInfo.count(name)) return true;
  return std::filesystem::exists(Directory() / ("sprites/" + std::string(name) + ".png"));
}

std::shared_ptr<const Sprite> Assets::AddSprite(std::string name, int width, int height,
                                                std::vector<uint32_t> rgba, SpriteBorder border) {
  Library& l = L();
  auto sprite = std::make_shared<Sprite>();
  sprite->name = name;
  sprite->width = width;
  sprite->height = height;
  sprite->border = border;
  sprite->pixels = std::make_shared<const std::vector<uint32_t>>(std::move(rgba));
  sprite->id = l.nextId++;
  // Must come before the next line, which moves the name away.
  l.madeInCode[name] = true;
  l.sprites[std::move(name)] = sprite;
  return sprite;
}

std::shared_ptr<AudioClip> Assets::LoadClip(std::string_view name) {
  Library& l = L();
  if (auto it = l.clips.find(name); it != l.clips.end()) {
    // Asked of cached clips too, so the caller gets loaded data on every call, not just the first.
    it->second->LoadAudioData();
    return it->second;
  }
  ReadManifest();
  auto listedFile = l.soundFile.find(name);
  const std::string relative =
      listedFile != l.soundFile.end() ? listedFile->second : "sounds/" + std::string(name) + ".wav";
  const auto file = Directory() / relative;
  std::shared_ptr<AudioClip> clip;
  if (auto length = WavFile::LengthOf(file)) {
    clip = std::make_shared<AudioClip>(std::string(name), file, *length);
  } else if (l.filesRequired) {
    Missing(relative);
  } else {
    auto known = l.soundLength.find(name);
    // A listed length of 0 or less also falls back to one second.
    const double length = known != l.soundLength.end() && known->second > 0 ? known->second : 1.0;
    // The empty path marks a clip with no file behind it.
    clip = std::make_shared<AudioClip>(std::string(name), std::filesystem::path{}, length);
  }
  clip->LoadAudioData();
  l.clips.emplace(std::string(name), clip);
  return clip;
}

bool Assets::HasClip(std::string_view name) {
  Library& l = L();
  if (l.clips.count(name)) return true;
  ReadManifest();
  if (l.soundLength.count(name)) return true;
  return std::filesystem::exists(Directory() / ("sounds/" + std::string(name) + ".wav"));
}

void Assets::AddClip(std::shared_ptr<AudioClip> clip) {
  if (!clip) return;
  Library& l = L();
  l.madeInCode[clip->Name()] = true;
  // The key is read before the assignment empties the pointer, because std::move by itself moves
  // nothing.
  l.clips[clip->Name()] = std::move(clip);
}

std::vector<std::string> Assets::ManifestSprites() {
  ReadManifest();
  return L().spriteOrder;
}

std::vector<std::string> Assets::ManifestSounds() {
  ReadManifest();
  return L().soundOrder;
}

std::vector<Assets::SoundEntry> Assets::SoundEntries() {
  ReadManifest();
  return L().soundEntries;
}

std::vector<std::string> Assets::SoundGroups() {
  ReadManifest();
  return L().soundGroups;
}

void Assets::Clear() {
  Library& l = L();
  l.sprites.clear();
  l.clips.clear();
  // Unlike SetDirectory, this also drops what was made in code; the directory and filesRequired
  // keep their values.
  l.madeInCode.clear();
  l.manifestRead = false;
  l.spriteOrder.clear();
  l.soundOrder.clear();
  l.spriteInfo.clear();
  l.soundLength.clear();
  l.soundFile.clear();
  l.soundEntries.clear();
  l.soundGroups.clear();
}

}  // namespace engine
