/*
 * Scans the clips in stored order; a matching entry without a clip still ends the search with
 * null.
 */
#include "game/brisk/sound/AudioGroup.h"

namespace BriskTools::Sound::Core {

std::shared_ptr<engine::AudioClip> AudioGroup::GetClip(const std::string& name) const {
  for (const AudioClipData& data : _audioClipsData)
    if (data._audioName == name) return data._audioClip;
  return nullptr;
}

}  // namespace BriskTools::Sound::Core
