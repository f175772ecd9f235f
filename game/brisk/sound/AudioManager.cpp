/*
 * Turns a channel name and a clip name into playback. A play call finds the clip, then the
 * channel, stops the channel, gives it the new clip and starts it, at once or from a routine after
 * the delay. Channels are looked up in _sourceDataList, which has to be filled before creation,
 * because OnCreate applies the stored switches to it and records each channel's volume. The
 * recorded volumes let a start without fade-in ignore whatever level earlier fades left behind.
 */
#include "game/brisk/sound/AudioManager.h"

#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/platform/Preferences.h"
#include "game/brisk/sound/AudioGroupConstants.h"

namespace BriskTools::Sound::Core {

using Constants::AudioGroupConstants;
// Stored switches: 1 on, 0 off.
constexpr const char* kSoundValueKey = "SoundValue";
constexpr const char* kMusicValueKey = "MusicValue";

std::vector<AudioManager::SourceSetting> AudioManager::DefaultSources() {
  const char* sfx = AudioGroupConstants::SFX_GROUP;
  return {
      {BG_MUSIC_SOURCE, AudioGroupConstants::AUDIO_GROUP, 0.8f, true},
      {"UI sound source", sfx, 1, false},
      {"Reel Sound source", sfx, 1, false},
      {"Win Sound source", sfx, 1, false},
      {"Big Win Sound source", sfx, 1, false},
      {"Scatter Sound source", sfx, 1, false},
      {"Extra Reel Sound source", sfx, 1, false},
      {"Beer Fill Sound source", sfx, 1, true},
      {"Anticipation Sound source", sfx, 1, false},
  };
}

// Volume and looping are set on the engine channel itself; the returned entries keep a pointer to
// it. The volume set here is what OnCreate later records, such as 0.8 for the default music
// channel.
std::vector<AudioSourceData> AudioManager::MakeSources(const std::vector<SourceSetting>& settings) {
  std::vector<AudioSourceData> sources;
  for (const SourceSetting& s : settings) {
    engine::AudioChannel& channel = engine::Audio::Channel(s.name);
    channel.SetVolume(s.volume);
    channel.SetLoop(s.loop);
    sources.emplace_back(s.name, s.group, &channel);
  }
  return sources;
}

void AudioManager::OnCreate() {
  Singleton<AudioManager>::OnCreate();
  // A manager that did not become the singleton instance stops here, before it touches the
  // preferences or mutes channels.
  if (Instance() != this) return;
  // Groups assigned beforehand are kept. Otherwise a missing or malformed asset throws from here,
  // before the switches are applied.
  if (!_audioGroupMasterData) _audioGroupMasterData = AudioGroupMasterData::Load();
  // Both switches default to on. Going through the setters mutes the channels to match, and also
  // writes the value back, so a first run stores 1.
  SetSound(engine::Preferences::GetInt(kSoundValueKey, 1) != 0);
  SetMusic(engine::Preferences::GetInt(kMusicValueKey, 1) != 0);
  for (const AudioSourceData& source : _sourceDataList) {
    // emplace keeps the first volume for a repeated name, which agrees with FindSource returning
    // the first entry.
    const auto [it, added] =
        _audioSourceVolumeData.emplace(source.GetAudioSourceName(), source.GetSource()->Volume());
    if (!added) engine::Log::Error("Repeated audio source name " + source.GetAudioSourceName());
  }
}

void AudioManager::ApplyMute(const char* group, bool on) {
  for (const AudioSourceData& source : _sourceDataList)
    if (source.GetGroup() == group && source.GetSource()) source.GetSource()->SetMute(!on);
}

void AudioManager::SetSound(bool value) {
  _isSound = value;
  engine::Preferences::SetInt(kSoundValueKey, value ? 1 : 0);
  engine::Preferences::Save();
  ApplyMute(AudioGroupConstants::SFX_GROUP, value);
}

void AudioManager::SetMusic(bool value) {
  _isMusic = value;
  engine::Preferences::SetInt(kMusicValueKey, value ? 1 : 0);
  engine::Preferences::Save();
  ApplyMute(AudioGroupConstants::AUDIO_GROUP, value);
}

const AudioSourceData* AudioManager::FindSource(const std::string& sourceName) const {
  for (const AudioSourceData& source : _sourceDataList)
    if (source.GetAudioSourceName() == sourceName) return &source;
  return nullptr;
}

engine::AudioChannel* AudioManager::GetAudioSource(const std::string& sourceName) const {
  const AudioSourceData* source = FindSource(sourceName);
  return source ? source->GetSource() : nullptr;
}

// A named group is searched alone: if it is unknown or lacks the clip, the result is null even
// when another group has one. The empty name is handled here because the master data's own GetClip
// answers null for it.
std::shared_ptr<engine::AudioClip> AudioManager::GetClip(const std::string& clipName,
                                                         const std::string& audioGroup) const {
  if (!_audioGroupMasterData) return nullptr;
  if (!audioGroup.empty()) return _audioGroupMasterData->GetClip(clipName, audioGroup);
  for (const AudioGroup& group : _audioGroupMasterData->GetGroups())
    if (auto clip = group.GetClip(clipName)) return clip;
  return nullptr;
}

float AudioManager::GetClipLength(const std::string& clipName, const std::string& groupName) const {
  auto clip = GetClip(clipName, groupName);
  return clip ? static_cast<float>(clip->Length()) : 0.f;
}

// The volume recorded at creation, not the current one. After the music has faded from 0.8 to 0, a
// Play without fade-in starts it at 0.8 again. Names without a record get full volume.
float AudioManager::RememberedVolume(const std::string& sourceName) const {
  auto it = _audioSourceVolumeData.find(sourceName);
  return it != _audioSourceVolumeData.end() ? it->second : 1.f;
}

void AudioManager::Play(const std::string& audioSource, const std::string& clipName,
                        const std::string& groupName, float delay, float fadeInTime) {
  auto clip = GetClip(clipName, groupName);
  if (!clip || !clip->IsLoaded()) {
    engine::Log::Info("Audio Clip is either null or not loaded " + (clip ? clip->Name() : "null") +
                      ", " + (clip && clip->IsLoaded() ? "Loaded" : "Unloaded"));
    return;
  }
  engine::AudioChannel* channel = GetAudioSource(audioSource);
  if (!channel) {
    engine::Log::Info("Audio Source is null :" + audioSource);
    return;
  }
  // Compares the names of the clip objects, not the lookup names. This applies to the music
  // channel alone; on other channels Play restarts the same clip.
  if (audioSource == BG_MUSIC_SOURCE && channel->IsPlaying() && channel->Clip() &&
      channel->Clip()->Name() == clip->Name())
    return;  // the music goes on without a restart
  // Stopping and setting the clip happen before any delay, so the channel's old sound ends right
  // away and the wait is spent stopped.
  channel->Stop();
  channel->SetClip(clip);
  const float sceneVolume = RememberedVolume(audioSource);
  if (delay > 0) {
    StartRoutine(DelayedStart(channel, delay, fadeInTime, sceneVolume, nullptr));
    return;
  }
  Start(channel, fadeInTime, sceneVolume, nullptr);
}

void AudioManager::PlayOneShot(const std::string& sourceName, const std::string& clipName,
                               const std::string& groupName, float delay, float fadeInTime,
                               bool forcedPlay) {
  auto clip = GetClip(clipName, groupName);
  if (!clip || !clip->IsLoaded()) return;
  engine::AudioChannel* channel = GetAudioSource(sourceName);
  if (!channel) return;
  if (channel->Clip() && channel->IsPlaying() && channel->Clip()->Name() == clip->Name() &&
      !forcedPlay) {
    engine::Log::Info("Audio Clip is already playing " + clipName + " from source " + sourceName);
    return;
  }
  channel->Stop();
  // The one-shot is started from its own argument; setting it as the channel's clip too is what
  // lets the repeat check above recognise it on the next call.
  channel->SetClip(clip);
  const float sceneVolume = RememberedVolume(sourceName);
  if (delay > 0) {
    StartRoutine(DelayedStart(channel, delay, fadeInTime, sceneVolume, clip));
    return;
  }
  Start(channel, fadeInTime, sceneVolume, clip);
}

// The clip is taken by value so that the suspended routine shares ownership of it through the
// wait. A null oneShot means the channel's own clip is played.
engine::Routine AudioManager::DelayedStart(engine::AudioChannel* channel, float delay,
                                           float fadeInTime, float sceneVolume,
                                           std::shared_ptr<engine::AudioClip> oneShot) {
  // Real time: a delayed sound still starts while game time is paused.
  co_await engine::WaitRealSeconds(delay);
  Start(channel, fadeInTime, sceneVolume, oneShot);
}

void AudioManager::Start(engine::AudioChannel* channel, float fadeInTime, float sceneVolume,
                         const std::shared_ptr<engine::AudioClip>& oneShot) {
  // Volume drops to 0 before playback begins, so the start is not heard at the old level. The fade
  // ends at 1 whatever sceneVolume is: a channel recorded at 0.8 ends at 1 with a fade-in and at
  // 0.8 without.
  if (fadeInTime > 0) {
    channel->SetVolume(0);
    if (oneShot)
      channel->PlayOneShot(oneShot);
    else
      channel->Play();
    channel->FadeTo(1, fadeInTime);
    return;
  }
  channel->SetVolume(sceneVolume);
  if (oneShot)
    channel->PlayOneShot(oneShot);
  else
    channel->Play();
}

void AudioManager::PlayInNewSource(const std::string& /*audioSource*/, const std::string& clipName,
                                   const std::string& groupName, float /*delay*/,
                                   float /*fadeInTime*/, float volume) {
  auto clip = GetClip(clipName, groupName);
  if (!clip || !clip->IsLoaded()) {
    engine::Log::Info("Audio Clip is either null or not loaded " + (clip ? clip->Name() : "null") +
                      ", " + (clip && clip->IsLoaded() ? "Loaded" : "Unloaded"));
    return;
  }
  engine::Audio::PlayDetached(clip, volume);
}

void AudioManager::Stop(const std::string& sourceName) {
  if (auto* channel = GetAudioSource(sourceName)) channel->Stop();
}

void AudioManager::Pause(const std::string& sourceName) {
  if (auto* channel = GetAudioSource(sourceName)) channel->Pause();
}

// A channel without a clip is left untouched. The fade leaves the volume at 0, which a later start
// replaces, while a fadeTime of 0 or less stops the channel without changing its volume.
void AudioManager::FadeOutAudioSourceVolume(const std::string& sourceName, float fadeTime) {
  engine::AudioChannel* channel = GetAudioSource(sourceName);
  if (!channel || !channel->Clip()) return;
  if (fadeTime > 0)
    channel->FadeTo(0, fadeTime);
  else
    channel->Stop();
}

// The recorded volume stays as it was, so the next start without fade-in discards this adjustment.
void AudioManager::AdjustVolume(const std::string& sourceName, float volume, float fadeTime) {
  engine::AudioChannel* channel = GetAudioSource(sourceName);
  if (!channel) return;
  if (fadeTime > 0)
    channel->FadeTo(volume, fadeTime);
  else
    channel->SetVolume(volume);
}

// Play and PlayOneShot refuse clips that are not loaded, so a group's data has to be loaded before
// its sounds are requested. The group name is matched ignoring case, and an empty one is logged as
// an unknown group.
void AudioManager::LoadAudioGroup(const std::string& groupName) {
  const AudioGroup* group =
      _audioGroupMasterData ? _audioGroupMasterData->GetGroup(groupName) : nullptr;
  if (!group) {
    engine::Log::Error("No audio group " + groupName);
    return;
  }
  for (const AudioClipData& data : group->GetClipsData())
    if (data._audioClip && !data._audioClip->IsLoaded()) data._audioClip->LoadAudioData();
}

void AudioManager::UnloadAudioGroup(const std::string& groupName) {
  const AudioGroup* group =
      _audioGroupMasterData ? _audioGroupMasterData->GetGroup(groupName) : nullptr;
  if (!group) {
    engine::Log::Error("No audio group " + groupName);
    return;
  }
  // Entries without a clip and clips already unloaded are skipped, so repeating the call is
  // harmless. Channels are not stopped here.
  for (const AudioClipData& data : group->GetClipsData())
    if (data._audioClip && data._audioClip->IsLoaded()) data._audioClip->UnloadAudioData();
}

// Unlike the calls for one group, this returns silently when there is no clip data.
void AudioManager::UnloadAll() {
  if (!_audioGroupMasterData) return;
  for (const AudioGroup& group : _audioGroupMasterData->GetGroups())
    for (const AudioClipData& data : group.GetClipsData())
      if (data._audioClip && data._audioClip->IsLoaded()) data._audioClip->UnloadAudioData();
}

}  // namespace BriskTools::Sound::Core
