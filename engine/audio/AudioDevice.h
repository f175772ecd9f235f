#pragma once
#include <cstdint>
#include <memory>
#include <string>

namespace engine {

class AudioClip;

// What a backend's sound output provides. A voice is one playing instance of a clip; the engine's
// channels (AudioChannel) start and steer voices. The silent device (headless) implements every
// call without sound; the SDL backend installs a mixer-backed one.
class AudioDevice {
 public:
  using Voice = uint64_t;  // 0 means "no voice"

  virtual ~AudioDevice() = default;

  // Short name for logs ("silent", "sdl-mixer").
  virtual std::string Name() const = 0;
  // Loads `clip`'s sample data (AudioClip::SetSampleData); false when it cannot.
  virtual bool LoadClip(AudioClip& clip) = 0;
  // Starts `clip` (already loaded) at `volume` (0..1), looping or once; 0 when it cannot.
  virtual Voice Start(const AudioClip& clip, bool loop, float volume) = 0;
  // Sets a voice's volume (0..1).
  virtual void SetVolume(Voice voice, float volume) = 0;
  // Holds a voice where it is; Resume goes on from there.
  virtual void Pause(Voice voice) = 0;
  virtual void Resume(Voice voice) = 0;
  // Ends a voice.
  virtual void Stop(Voice voice) = 0;
  // Ends every voice.
  virtual void StopAll() = 0;
  // True from Start until the voice ends or is stopped (paused voices stay alive).
  virtual bool IsAlive(Voice voice) const = 0;
  // Seconds played so far.
  virtual double Position(Voice voice) const = 0;
  // Called once per frame with the frame's real seconds.
  virtual void Update(double /*realSeconds*/) {}
};

}  // namespace engine
