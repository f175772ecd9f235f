/*
 * Keeps a sound's name, source and length, and leaves decoding to the installed device, which
 * hands the result back through SetSampleData.
 */
#include "engine/audio/AudioClip.h"

#include "engine/audio/Audio.h"
#include "engine/audio/WavFile.h"

namespace engine {

AudioClip::AudioClip(std::string name, std::filesystem::path file, double lengthSeconds)
    : name_(std::move(name)), file_(std::move(file)), length_(lengthSeconds) {}

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::string name,
                                                  std::span<const int16_t> samples, int rate) {
  // A rate of 0 or less gives length 0 instead of a division by zero; 22050 samples at 44100 last
  // 0.5 s.
  auto clip =
      std::make_shared<AudioClip>(std::move(name), std::filesystem::path{},
                                  rate > 0 ? static_cast<double>(samples.size()) / rate : 0);
  clip->bytes_ = WavFile::Encode(samples, rate);
  return clip;
}

bool AudioClip::LoadAudioData() {
  // Data decoded by another device does not count, so after a change of device the clip is loaded
  // again.
  if (IsLoaded() && owner_ == &Audio::Device()) return true;
  return Audio::Device().LoadClip(*this);
}

void AudioClip::UnloadAudioData() {
  if (!IsLoaded()) return;
  // Voices end before the clip lets go of the data they play from.
  Audio::StopClip(*this);
  data_.reset();
  owner_ = nullptr;
}

void AudioClip::SetSampleData(std::shared_ptr<void> data, double lengthSeconds, const void* owner) {
  data_ = std::move(data);
  owner_ = owner;
  // A length of 0 or less keeps the one known before.
  if (lengthSeconds > 0) length_ = lengthSeconds;
}

}  // namespace engine
