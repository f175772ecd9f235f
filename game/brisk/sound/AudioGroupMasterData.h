#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "game/brisk/sound/AudioGroup.h"

namespace BriskTools::Sound::Core {

// The clip groups in search order, read from the data asset "AudioGroupMasterData": a JSON
// object {"_audioGroups": [{"_groupName": G, "_audioClipsData": [{"_audioName": N, "asset": A}]}]}
// where A names the baked sound in the asset library.
class AudioGroupMasterData {
 public:
  AudioGroupMasterData() = default;
  explicit AudioGroupMasterData(std::vector<AudioGroup> audioGroups)
      : _audioGroups(std::move(audioGroups)) {}

  const std::vector<AudioGroup>& GetGroups() const { return _audioGroups; }
  // Null for an empty name, else the first group whose name equals `name` ignoring case.
  const AudioGroup* GetGroup(const std::string& name) const;
  // Null for an empty group name, else that group's clip `audioName`.
  std::shared_ptr<engine::AudioClip> GetClip(const std::string& audioName,
                                             const std::string& audioGroup) const;

  // Reads the asset at `file` (default: DefaultPath()), taking each clip from the asset
  // library; throws std::runtime_error naming the file when it is missing or malformed.
  static AudioGroupMasterData Load(const std::filesystem::path& file = {});
  // $LUMORA_AUDIO_ASSETS_DIR/AudioGroupMasterData.json, else the source tree's assets/audio.
  static std::filesystem::path DefaultPath();

 private:
  std::vector<AudioGroup> _audioGroups;
};

}  // namespace BriskTools::Sound::Core
