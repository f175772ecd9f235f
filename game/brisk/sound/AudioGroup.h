#pragma once
#include <memory>
#include <string>
#include <vector>

#include "game/brisk/sound/AudioClipData.h"

namespace BriskTools::Sound::Core {

// A named list of clips.
class AudioGroup {
 public:
  AudioGroup(std::string groupName, std::vector<AudioClipData> audioClipsData)
      : _groupName(std::move(groupName)), _audioClipsData(std::move(audioClipsData)) {}

  const std::string& GetGroupName() const { return _groupName; }
  const std::vector<AudioClipData>& GetClipsData() const { return _audioClipsData; }
  // The first clip whose name equals `name` exactly, or null.
  std::shared_ptr<engine::AudioClip> GetClip(const std::string& name) const;

 private:
  std::string _groupName;
  std::vector<AudioClipData> _audioClipsData;
};

}  // namespace BriskTools::Sound::Core
