#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioDevice.h"

namespace engine {

class AudioClip;

// A named playback channel (a "source"): one clip of its own that Play() starts, any number of
// one-shots on top, a volume with linear fades, mute, loop and pause. Muting keeps the channel
// running silently. Get channels from Audio::Channel(name).
class AudioChannel {
 public:
  explicit AudioChannel(std::string name) : name_(std::move(name)) {}
  ~AudioChannel();
  AudioChannel(const AudioChannel&) = delete;
  AudioChannel& operator=(const AudioChannel&) = delete;

  const std::string& Name() const { return name_; }

  // The clip Play() plays.
  void SetClip(std::shared_ptr<AudioClip> clip) { clip_ = std::move(clip); }
  const std::shared_ptr<AudioClip>& Clip() const { return clip_; }
  // Whether Play() loops its clip.
  void SetLoop(bool loop) { loop_ = loop; }
  bool Loop() const { return loop_; }

  // Sets the volume (0..1) at once, ending a running fade.
  void SetVolume(float volume);
  float Volume() const { return volume_; }
  // Moves the volume linearly to `target` over `seconds` of game time (at once for 0 or less),
  // then calls `done`. A new fade or SetVolume replaces it (without calling its `done`).
  void FadeTo(float target, float seconds, std::function<void()> done = {});
  bool IsFading() const { return fade_.active; }
  // Silences the channel without stopping it.
  void SetMute(bool mute);
  bool Mute() const { return mute_; }

  // Starts the channel's clip from the beginning, ending what it played before; false (and a
  // warning) without a clip or when its sample data is not loaded.
  bool Play();
  // Plays `clip` once on this channel, on top of what plays, at Volume() × `volumeScale`.
  bool PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale = 1);
  // Holds everything the channel plays; UnPause goes on from there.
  void Pause();
  void UnPause();
  bool IsPaused() const { return paused_; }
  // Ends everything the channel plays.
  void Stop();
  // True while something on the channel sounds or runs muted (not while paused).
  bool IsPlaying() const;
  // Seconds into the channel's own clip (0 when it is not playing).
  double Time() const;
  // Name of the clip of the voice started last (own clip or one-shot), empty when silent.
  std::string PlayingClipName() const;

  // Advances fades and forgets ended voices; Audio calls it every frame.
  void Step(float gameSeconds);
  // Ends the voices that play `clip`.
  void StopClip(const AudioClip& clip);

 private:
  struct VoiceRef {
    AudioDevice::Voice id = 0;
    std::shared_ptr<AudioClip> clip;
    float scale = 1;
    bool own = false;  // started by Play()
  };
  struct Fade {
    bool active = false;
    float from = 0, to = 0, seconds = 0, elapsed = 0;
    std::function<void()> done;
  };
  float Effective(const VoiceRef& v) const { return mute_ ? 0.f : volume_ * v.scale; }
  void PushVolumes();
  void Prune();
  AudioDevice::Voice StartVoice(const std::shared_ptr<AudioClip>& clip, bool loop, float scale,
                                bool own);

  std::string name_;
  std::shared_ptr<AudioClip> clip_;
  bool loop_ = false;
  float volume_ = 1;
  bool mute_ = false;
  bool paused_ = false;
  Fade fade_;
  std::vector<VoiceRef> voices_;
};

}  // namespace engine
