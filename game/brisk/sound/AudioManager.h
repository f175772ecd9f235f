#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioChannel.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Routine.h"
#include "game/brisk/sound/AudioGroupMasterData.h"
#include "game/brisk/sound/AudioSourceData.h"
#include "game/frame/Singleton.h"

namespace BriskTools::Sound::Core {

// Plays every sound of the game through named channels, finding clips by name in the clip
// groups, and keeps the music and sound switches (stored as "MusicValue" and "SoundValue"),
// which mute the channels of "Audio Group" and "SFX Group". Main thread only.
class AudioManager : public Game::Utility::Singleton<AudioManager> {
 public:
  // Scene settings, read when the manager is created: the channels in search order and the
  // clip groups (the data asset "AudioGroupMasterData" when unset).
  std::vector<AudioSourceData> _sourceDataList;
  std::optional<AudioGroupMasterData> _audioGroupMasterData;

  // A channel of the scene: made (or found) in the engine with its group, volume and looping.
  struct SourceSetting {
    std::string name;
    std::string group;
    float volume = 1;
    bool loop = false;
  };
  // The game's channels: music in "Audio Group", the rest in "SFX Group".
  static std::vector<SourceSetting> DefaultSources();
  // Engine channels for `settings`, as channel data for _sourceDataList.
  static std::vector<AudioSourceData> MakeSources(const std::vector<SourceSetting>& settings);

  // Stores the sound switch and (un)mutes the "SFX Group" channels.
  void SetSound(bool value);
  // Stores the music switch and (un)mutes the "Audio Group" channels.
  void SetMusic(bool value);
  bool GetSound() const { return _isSound; }
  bool GetMusic() const { return _isMusic; }

  // Plays the clip as the channel's own clip after `delay` real seconds, fading in to 1 over
  // `fadeInTime` (else at the channel's scene volume). The music channel already playing the
  // clip goes on without a restart. Logs a missing or unloaded clip and a missing channel.
  void Play(const std::string& audioSource, const std::string& clipName,
            const std::string& groupName = "", float delay = 0, float fadeInTime = 0);
  // Plays the clip once on the channel; refused (logged) while the channel's clip is that clip
  // and playing, unless `forcedPlay`. Silent about a missing clip or channel.
  void PlayOneShot(const std::string& sourceName, const std::string& clipName,
                   const std::string& groupName = "", float delay = 0, float fadeInTime = 0,
                   bool forcedPlay = false);
  // Plays the clip once in a temporary channel at `volume` (channel name, delay and fade
  // unused).
  void PlayInNewSource(const std::string& audioSource, const std::string& clipName,
                       const std::string& groupName, float delay, float fadeInTime, float volume);
  // Stops the channel if it exists.
  void Stop(const std::string& sourceName);
  // Pauses the channel if it exists.
  void Pause(const std::string& sourceName);
  // Fades the channel's volume to 0 over `fadeTime` (it keeps playing), or stops it at once.
  void FadeOutAudioSourceVolume(const std::string& sourceName, float fadeTime);
  // Moves the channel's volume to `volume` over `fadeTime` (at once for 0 or less).
  void AdjustVolume(const std::string& sourceName, float volume, float fadeTime);

  // The channel called `sourceName`, or null.
  engine::AudioChannel* GetAudioSource(const std::string& sourceName) const;
  // With a group name, that group's clip; without, the first match in group order; or null.
  std::shared_ptr<engine::AudioClip> GetClip(const std::string& clipName,
                                             const std::string& audioGroup = "") const;
  // The clip's length in seconds, or 0 when it is not found.
  float GetClipLength(const std::string& clipName, const std::string& groupName = "") const;

  // Loads the sample data of the group's clips not loaded yet.
  void LoadAudioGroup(const std::string& groupName);
  // Releases the sample data of the group's clips.
  void UnloadAudioGroup(const std::string& groupName);
  // Releases the sample data of every clip.
  void UnloadAll();

  static constexpr const char* BG_MUSIC_SOURCE = "BG music source";

 protected:
  void OnCreate() override;

 private:
  const AudioSourceData* FindSource(const std::string& sourceName) const;
  void ApplyMute(const char* group, bool on);
  engine::Routine DelayedStart(engine::AudioChannel* channel, float delay, float fadeInTime,
                               float sceneVolume, std::shared_ptr<engine::AudioClip> oneShot);
  void Start(engine::AudioChannel* channel, float fadeInTime, float sceneVolume,
             const std::shared_ptr<engine::AudioClip>& oneShot);
  float RememberedVolume(const std::string& sourceName) const;

  bool _isSound = true;
  bool _isMusic = true;
  std::map<std::string, float> _audioSourceVolumeData;
};

}  // namespace BriskTools::Sound::Core
