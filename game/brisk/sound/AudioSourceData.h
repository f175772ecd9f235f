#pragma once
#include <string>

#include "engine/audio/AudioChannel.h"

namespace BriskTools::Sound::Core {

// One playback channel of the scene: its name, its channel group ("Audio Group" or
// "SFX Group") and the engine channel.
class AudioSourceData {
 public:
  AudioSourceData(std::string audioSourceName, std::string group, engine::AudioChannel* audioSource)
      : _audioSourceName(std::move(audioSourceName)),
        _group(std::move(group)),
        _audioSource(audioSource) {}

  const std::string& GetAudioSourceName() const { return _audioSourceName; }
  const std::string& GetGroup() const { return _group; }
  engine::AudioChannel* GetSource() const { return _audioSource; }

 private:
  std::string _audioSourceName;
  std::string _group;
  engine::AudioChannel* _audioSource;
};

}  // namespace BriskTools::Sound::Core
