#pragma once
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioDevice.h"

namespace engine {

// Sound through SDL_mixer: each voice is a mixer channel; clips are decoded into mixer chunks
// when loaded. Open() fails (null) when there is no audio device; the caller then keeps the
// silent device.
class SdlAudioDevice : public AudioDevice {
 public:
  // Opens the mixer; null (and `error` set) when it cannot.
  static std::unique_ptr<SdlAudioDevice> Open(std::string* error);
  ~SdlAudioDevice() override;

  std::string Name() const override { return "sdl-mixer"; }
  bool LoadClip(AudioClip& clip) override;
  Voice Start(const AudioClip& clip, bool loop, float volume) override;
  void SetVolume(Voice voice, float volume) override;
  void Pause(Voice voice) override;
  void Resume(Voice voice) override;
  void Stop(Voice voice) override;
  void StopAll() override;
  bool IsAlive(Voice voice) const override;
  double Position(Voice voice) const override;
  void Update(double realSeconds) override;

 private:
  SdlAudioDevice() = default;
  struct Slot {
    Voice voice = 0;
    double length = 0;
    double position = 0;
    bool loop = false;
    bool paused = false;
  };
  int ChannelOf(Voice voice) const;

  std::shared_ptr<bool> open_ = std::make_shared<bool>(true);
  std::vector<Slot> slots_;
  std::unordered_map<Voice, int> channels_;
  Voice next_ = 1;
  int rate_ = 44100;
  int frameBytes_ = 4;
};

}  // namespace engine
