/*
 * Simulates playback with a table of voices and no sound. Start enters a voice, Update moves it
 * forward by the frame's seconds and drops it once its clip has run out. Calls for a voice no
 * longer in the table do nothing or return 0.
 */
#include "engine/audio/SilentAudioDevice.h"

#include <cmath>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

bool SilentAudioDevice::LoadClip(AudioClip& clip) {
  // Nothing to decode; a token marks the clip as loaded.
  clip.SetSampleData(std::make_shared<int>(0), clip.Length(), this);
  return true;
}

AudioDevice::Voice SilentAudioDevice::Start(const AudioClip& clip, bool loop, float volume) {
  const Voice v = next_++;
  voices_[v] = Playing{clip.Length(), 0, volume, loop, false};
  return v;
}

void SilentAudioDevice::SetVolume(Voice voice, float volume) {
  if (auto it = voices_.find(voice); it != voices_.end()) it->second.volume = volume;
}

void SilentAudioDevice::Pause(Voice voice) {
  if (auto it = voices_.find(voice); it != voices_.end()) it->second.paused = true;
}

void SilentAudioDevice::Resume(Voice voice) {
  if (auto it = voices_.find(voice); it != voices_.end()) it->second.paused = false;
}

void SilentAudioDevice::Stop(Voice voice) {
  voices_.erase(voice);
}

double SilentAudioDevice::Position(Voice voice) const {
  auto it = voices_.find(voice);
  return it == voices_.end() ? 0 : it->second.position;
}

float SilentAudioDevice::VolumeOf(Voice voice) const {
  auto it = voices_.find(voice);
  return it == voices_.end() ? 0.f : it->second.volume;
}

void SilentAudioDevice::Update(double realSeconds) {
  std::vector<Voice> ended;
  for (auto& [id, p] : voices_) {
    if (p.paused) continue;
    p.position += realSeconds;
    // The small tolerance ends a clip on time when the summed steps land a hair short of its
    // length.
    if (p.position + 1e-9 < p.length) continue;
    if (p.loop && p.length > 0) {
      // Keeps the overshoot: 2.5 s into a 2 s loop goes on from 0.5.
      p.position = std::fmod(p.position, p.length);
    } else {
      ended.push_back(id);
    }
  }
  // Erasing waits until the loop is over, since erasing the current entry would invalidate its
  // iterator.
  for (Voice v : ended) voices_.erase(v);
}

}  // namespace engine
