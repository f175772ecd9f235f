/*
 * Maps source names to engine audio channels for one-shots, fades and stops. Starting a sound or a
 * fade asks for the channel directly, while reading the volume or stopping tolerates a source that
 * has no channel.
 */
#include "game/slot_engine/SlotAudio.h"

#include "engine/audio/Audio.h"
#include "engine/ui/Assets.h"

namespace Game::SlotEngine {

void SlotAudio::PlayOneShot(const std::string& source, const std::string& clip, float volume) {
  // Raised before the clip lookup, so listeners also hear of sounds whose clip is absent.
  OnOneShot.Raise(source, clip, volume);
  engine::AudioChannel& channel = engine::Audio::Channel(source);
  if (engine::Assets::HasClip(clip)) channel.PlayOneShot(engine::Assets::LoadClip(clip), volume);
}

void SlotAudio::FadeVolume(const std::string& source, float volume, float seconds,
                           std::function<void()> done) {
  engine::Audio::Channel(source).FadeTo(volume, seconds, std::move(done));
}

float SlotAudio::Volume(const std::string& source) {
  const engine::AudioChannel* channel = engine::Audio::FindChannel(source);
  return channel ? channel->Volume() : 1.0f;
}

void SlotAudio::Stop(const std::string& source) {
  if (engine::AudioChannel* channel = engine::Audio::FindChannel(source)) channel->Stop();
}

void SlotAudio::FadeOutAndStop(const std::string& source, float seconds) {
  // The fade ends long after this call returns, so the callback holds its own copy of the name;
  // the argument may be a temporary.
  const std::string name = source;
  engine::Audio::Channel(source).FadeTo(0, seconds, [name] { Stop(name); });
}

}  // namespace Game::SlotEngine
