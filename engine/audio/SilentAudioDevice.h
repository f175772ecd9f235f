#pragma once
#include <unordered_map>

#include "engine/audio/AudioDevice.h"

namespace engine {

// Sound output without sound: voices advance on the frame clock and end after their clip's
// length, so tests can assert on what plays and for how long.
class SilentAudioDevice : public AudioDevice {
 public:
  std::string Name() const override { return "silent"; }
  bool LoadClip(AudioClip& clip) override;
  Voice Start(const AudioClip& clip, bool loop, float volume) override;
  void SetVolume(Voice voice, float volume) override;
  void Pause(Voice voice) override;
  void Resume(Voice voice) override;
  void Stop(Voice voice) override;
  void StopAll() override { voices_.clear(); }
  bool IsAlive(Voice voice) const override { return voices_.count(voice) != 0; }
  double Position(Voice voice) const override;
  void Update(double realSeconds) override;

  // Volume a voice was last given (0 for unknown voices).
  float VolumeOf(Voice voice) const;

 private:
  struct Playing {
    double length = 0;
    double position = 0;
    float volume = 1;
    bool loop = false;
    bool paused = false;
  };
  std::unordered_map<Voice, Playing> voices_;
  Voice next_ = 1;
};

}  // namespace engine
