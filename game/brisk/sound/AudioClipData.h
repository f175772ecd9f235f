#pragma once
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"

namespace BriskTools::Sound::Core {

// A clip under the name the game looks it up by.
struct AudioClipData {
  std::string _audioName;
  std::shared_ptr<engine::AudioClip> _audioClip;
};

}  // namespace BriskTools::Sound::Core
