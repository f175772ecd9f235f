#pragma once

namespace BriskTools::Sound::Core::Constants {

// Names of the clip groups and of the two channel groups the switches mute.
struct AudioGroupConstants {
  static constexpr const char* COMMONGROUP = "CommonGroup";
  static constexpr const char* GAMEPLAYGROUP = "GameplayGroup";
  static constexpr const char* GKSOUNDS = "GK sounds";
  static constexpr const char* BHMusic = "BH Music";
  static constexpr const char* BHSounds = "BH Sounds";
  static constexpr const char* FP_Music = "FP music";
  static constexpr const char* FP_Sounds = "FP sounds";
  // Channels switched by the music setting.
  static constexpr const char* AUDIO_GROUP = "Audio Group";
  // Channels switched by the sound setting.
  static constexpr const char* SFX_GROUP = "SFX Group";
};

}  // namespace BriskTools::Sound::Core::Constants
