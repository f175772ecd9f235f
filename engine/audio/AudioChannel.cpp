/*
 * Plays clips as voices of the installed device and remembers each voice's id, clip and volume
 * scale. Play and PlayOneShot both go through StartVoice, and a change of volume, mute or fade is
 * pushed to all voices of the channel. The device alone knows when a voice has ended, so queries
 * ask it, and Step and PlayOneShot drop the dead entries.
 */
#include "engine/audio/AudioChannel.h"

#include <algorithm>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

namespace engine {

AudioChannel::~AudioChannel() {
  for (auto& v : voices_) Audio::Device().Stop(v.id);
}

void AudioChannel::SetVolume(float volume) {
  fade_ = Fade{};
  volume_ = std::clamp(volume, 0.f, 1.f);
  PushVolumes();
}

void AudioChannel::FadeTo(float target, float seconds, std::function<void()> done) {
  target = std::clamp(target, 0.f, 1.f);
  if (seconds <= 0) {
    SetVolume(target);
    if (done) done();
    return;
  }
  // Starting from the current volume lets a fade that replaces another go on from where that one
  // had got to, without a jump.
  fade_ = Fade{true, volume_, target, seconds, 0, std::move(done)};
}

void AudioChannel::SetMute(bool mute) {
  mute_ = mute;
  PushVolumes();
}

AudioDevice::Voice AudioChannel::StartVoice(const std::shared_ptr<AudioClip>& clip, bool loop,
                                            float scale, bool own) {
  if (!clip || !clip->IsLoaded()) {
    Log::Warning("audio: " + name_ + " cannot play " + (clip ? clip->Name() : "no clip") +
                 (clip ? " (not loaded)" : ""));
    return 0;
  }
  // The entry is filled before the voice has an id because Effective needs its scale; the voice
  // then starts at the right volume, or at 0 when muted.
  VoiceRef ref{0, clip, scale, own};
  ref.id = Audio::Device().Start(*clip, loop, Effective(ref));
  if (ref.id == 0) return 0;
  // A one-shot added to a paused channel is held too, and starts with the rest on UnPause.
  if (paused_) Audio::Device().Pause(ref.id);
  voices_.push_back(std::move(ref));
  return voices_.back().id;
}

bool AudioChannel::Play() {
  // Stop also lifts a pause, so the new voice is not held. The old voices end even if the clip
  // then turns out to be unplayable.
  Stop();
  return StartVoice(clip_, loop_, 1, true) != 0;
}

bool AudioChannel::PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale) {
  Prune();
  return StartVoice(clip, false, std::max(0.f, volumeScale), false) != 0;
}

void AudioChannel::Pause() {
  if (paused_) return;
  paused_ = true;
  for (auto& v : voices_) Audio::Device().Pause(v.id);
}

void AudioChannel::UnPause() {
  if (!paused_) return;
  paused_ = false;
  for (auto& v : voices_) Audio::Device().Resume(v.id);
}

void AudioChannel::Stop() {
  for (auto& v : voices_) Audio::Device().Stop(v.id);
  voices_.clear();
  paused_ = false;
}

bool AudioChannel::IsPlaying() const {
  if (paused_) return false;
  return std::any_of(voices_.begin(), voices_.end(),
                     [](const VoiceRef& v) { return Audio::Device().IsAlive(v.id); });
}

double AudioChannel::Time() const {
  // Play stops everything first, so at most one voice is marked as the channel's own.
  for (const auto& v : voices_)
    if (v.own && Audio::Device().IsAlive(v.id)) return Audio::Device().Position(v.id);
  return 0;
}

std::string AudioChannel::PlayingClipName() const {
  for (auto it = voices_.rbegin(); it != voices_.rend(); ++it)
    if (Audio::Device().IsAlive(it->id)) return it->clip->Name();
  return {};
}

void AudioChannel::Step(float gameSeconds) {
  if (fade_.active) {
    fade_.elapsed += gameSeconds;
    // FadeTo handles lengths of 0 or less itself, so the divisor is positive. Fading from 1 to 0
    // over 2 s, t is 0.25 after 0.5 s and the volume 0.75.
    const float t = std::min(1.f, fade_.elapsed / fade_.seconds);
    volume_ = fade_.from + (fade_.to - fade_.from) * t;
    PushVolumes();
    if (t >= 1) {
      // The callback is moved out and the fade cleared before the call, so that a new fade started
      // inside the callback is not wiped afterwards.
      auto done = std::move(fade_.done);
      fade_ = Fade{};
      if (done) done();
    }
  }
  Prune();
}

void AudioChannel::StopClip(const AudioClip& clip) {
  // Clips are matched by address, so another clip of the same name plays on.
  std::erase_if(voices_, [&](const VoiceRef& v) {
    if (v.clip.get() != &clip) return false;
    Audio::Device().Stop(v.id);
    return true;
  });
}

void AudioChannel::PushVolumes() {
  for (auto& v : voices_) Audio::Device().SetVolume(v.id, Effective(v));
}

void AudioChannel::Prune() {
  std::erase_if(voices_, [](const VoiceRef& v) { return !Audio::Device().IsAlive(v.id); });
}

}  // namespace engine
