#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioChannel.h"
#include "engine/audio/AudioDevice.h"

namespace engine {

class AudioClip;
class SilentAudioDevice;

// The sound output and its named channels. A silent device is installed until a backend
// installs its own; channels and their fades are stepped by the engine system "audio".
// Engine::Reset stops every sound and forgets the channels.
class Audio {
 public:
  // The installed device.
  static AudioDevice& Device();
  // Installs `device` (null: a fresh silent one); everything playing stops.
  static void SetDevice(std::unique_ptr<AudioDevice> device);
  // The installed device when it is the silent one, else null (tests read its voices).
  static SilentAudioDevice* Silent();

  // The channel called `name`, made on first use. References stay valid until it is removed
  // or the engine is reset.
  static AudioChannel& Channel(std::string_view name);
  // The channel called `name`, or null.
  static AudioChannel* FindChannel(std::string_view name);
  // Names of all channels, in the order they were made.
  static std::vector<std::string> ChannelNames();
  // Stops and forgets a channel.
  static void RemoveChannel(std::string_view name);

  // Plays `clip` once on a temporary channel at `volume`; false when it cannot play.
  static bool PlayDetached(const std::shared_ptr<AudioClip>& clip, float volume);
  // Number of temporary channels still sounding.
  static int DetachedPlaying();

  // Stops everything (channels stay).
  static void StopAll();
  // Stops every voice of `clip` (its data is about to be released).
  static void StopClip(const AudioClip& clip);
  // Advances devices, fades and temporary channels; the engine's "audio" system calls it.
  static void Step(float gameSeconds, double realSeconds);
  // Stops everything and forgets all channels.
  static void Reset();
};

}  // namespace engine
