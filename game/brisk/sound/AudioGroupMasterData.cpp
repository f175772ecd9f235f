/*
 * Reads the clip groups from a JSON asset and answers lookups on them. Load resolves each entry's
 * sound while parsing, so later lookups only walk lists in memory. Group names match without
 * regard to case, while clip names inside a group must match exactly.
 */
#include "game/brisk/sound/AudioGroupMasterData.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/ui/Assets.h"

namespace BriskTools::Sound::Core {

namespace {

// The size test comes first because std::equal reads a.size() characters from b. The casts keep
// negative char values out of std::tolower, where they are undefined.
bool SameIgnoringCase(const std::string& a, const std::string& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

}  // namespace

// The result points into _audioGroups, so it must not outlive this object.
const AudioGroup* AudioGroupMasterData::GetGroup(const std::string& name) const {
  if (name.empty()) return nullptr;
  for (const AudioGroup& group : _audioGroups)
    if (SameIgnoringCase(group.GetGroupName(), name)) return &group;
  return nullptr;
}

std::shared_ptr<engine::AudioClip> AudioGroupMasterData::GetClip(
    const std::string& audioName, const std::string& audioGroup) const {
  if (audioGroup.empty()) return nullptr;
  const AudioGroup* group = GetGroup(audioGroup);
  return group ? group->GetClip(audioName) : nullptr;
}

std::filesystem::path AudioGroupMasterData::DefaultPath() {
  // A variable that is set but empty counts as unset.
  if (const char* dir = std::getenv("LUMORA_AUDIO_ASSETS_DIR"); dir && *dir)
    return std::filesystem::path(dir) / "AudioGroupMasterData.json";
  return std::filesystem::path(LUMORA_AUDIO_ASSETS_DIR) / "AudioGroupMasterData.json";
}

AudioGroupMasterData AudioGroupMasterData::Load(const std::filesystem::path& file) {
  const std::filesystem::path path = file.empty() ? DefaultPath() : file;
  std::ifstream in(path);
  if (!in) throw std::runtime_error("audio data asset missing: " + path.string());
  // Syntax errors, absent keys and wrongly typed values all surface as nlohmann exceptions and
  // leave as one error type with the path. Groups are collected locally, so a failure yields no
  // partial data.
  try {
    const nlohmann::json doc = nlohmann::json::parse(in);
    std::vector<AudioGroup> groups;
    for (const auto& g : doc.at("_audioGroups")) {
      std::vector<AudioClipData> clips;
      for (const auto& c : g.at("_audioClipsData"))
        clips.push_back({c.at("_audioName").get<std::string>(),
                         engine::Assets::LoadClip(c.at("asset").get<std::string>())});
      groups.emplace_back(g.at("_groupName").get<std::string>(), std::move(clips));
    }
    return AudioGroupMasterData(std::move(groups));
  } catch (const nlohmann::json::exception& e) {
    throw std::runtime_error("audio data asset " + path.string() + ": " + e.what());
  }
}

}  // namespace BriskTools::Sound::Core
