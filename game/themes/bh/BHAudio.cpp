/*
 * Announces a sound request on OnSound and then passes it to the audio manager. The event
 * therefore fires even without a manager instance, and its listeners run before the sound call.
 * Delays, fades, volumes and groups are not part of the event.
 */
#include "game/themes/bh/BHAudio.h"

#include "game/brisk/sound/AudioManager.h"

namespace Game::BH {

using BriskTools::Sound::Core::AudioManager;

void BHAudio::Play(const std::string& source, const std::string& clip, const std::string& group,
                   float delay, float fadeInTime) {
  OnSound.Raise("Play", source, clip);
  if (auto* audio = AudioManager::Instance()) audio->Play(source, clip, group, delay, fadeInTime);
}

void BHAudio::PlayOneShot(const std::string& source, const std::string& clip,
                          const std::string& group, float delay, float fadeInTime) {
  OnSound.Raise("PlayOneShot", source, clip);
  if (auto* audio = AudioManager::Instance()) {
    audio->PlayOneShot(source, clip, group, delay, fadeInTime);
  }
}

void BHAudio::Stop(const std::string& source) {
  // Stop, volume and fade requests concern a whole source, so the event's clip argument is left
  // empty.
  OnSound.Raise("Stop", source, "");
  if (auto* audio = AudioManager::Instance()) audio->Stop(source);
}

void BHAudio::AdjustVolume(const std::string& source, float volume, float seconds) {
  OnSound.Raise("AdjustVolume", source, "");
  if (auto* audio = AudioManager::Instance()) audio->AdjustVolume(source, volume, seconds);
}

void BHAudio::FadeOut(const std::string& source, float seconds) {
  OnSound.Raise("FadeOut", source, "");
  if (auto* audio = AudioManager::Instance()) audio->FadeOutAudioSourceVolume(source, seconds);
}

}  // namespace Game::BH
