/*
 * Forwards a theme's sound requests to the audio manager, announcing each one through OnRequest
 * first. Because the announcement comes before the manager is looked up, subscribers hear the
 * request even in a scene without a manager, where the sound itself is skipped. The class keeps no
 * playback state of its own.
 */
#include "game/slot_engine/ThemeAudio.h"

#include "game/brisk/sound/AudioManager.h"

namespace Game::SlotEngine {

using BriskTools::Sound::Core::AudioManager;

void ThemeAudio::Play(const std::string& source, const std::string& clip, const std::string& group,
                      float delay, float fadeInTime) {
  // The event carries no group or fade-in time; those reach only the manager.
  OnRequest.Raise("Play", source, clip, delay);
  if (auto* audio = AudioManager::Instance()) audio->Play(source, clip, group, delay, fadeInTime);
}

void ThemeAudio::PlayOneShot(const std::string& source, const std::string& clip,
                             const std::string& group, float delay, float fadeInTime,
                             bool forcedPlay) {
  OnRequest.Raise("PlayOneShot", source, clip, delay);
  if (auto* audio = AudioManager::Instance())
    audio->PlayOneShot(source, clip, group, delay, fadeInTime, forcedPlay);
}

void ThemeAudio::Stop(const std::string& source) {
  OnRequest.Raise("Stop", source, "", 0);
  if (auto* audio = AudioManager::Instance()) audio->Stop(source);
}

void ThemeAudio::AdjustVolume(const std::string& source, float volume, float seconds) {
  // The last event argument is the target volume here, not a delay: a change to 0.5 over 2 seconds
  // announces 0.5, and the 2 goes only to the manager.
  OnRequest.Raise("AdjustVolume", source, "", volume);
  if (auto* audio = AudioManager::Instance()) audio->AdjustVolume(source, volume, seconds);
}

void ThemeAudio::FadeOutAudioSourceVolume(const std::string& source, float seconds) {
  // The announced kind is shorter than the method's name, so subscribers must compare with
  // "FadeOut".
  OnRequest.Raise("FadeOut", source, "", 0);
  if (auto* audio = AudioManager::Instance()) audio->FadeOutAudioSourceVolume(source, seconds);
}

}  // namespace Game::SlotEngine
