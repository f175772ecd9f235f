#pragma once
#include <string>

#include "engine/core/Event.h"

namespace Game::SlotEngine {

// The themes' calls to the audio manager: its named sources and clip groups, skipped when the
// scene runs without one. Every request is announced so tests can follow what a theme asked to
// hear and when.
class ThemeAudio {
 public:
  // kind ("Play", "PlayOneShot", "Stop", "AdjustVolume", "FadeOut"), source, clip, delay or volume
  static inline engine::Event<const std::string&, const std::string&, const std::string&, float>
      OnRequest;

  // Starts `clip` as the source's own sound (music) after `delay` seconds.
  static void Play(const std::string& source, const std::string& clip,
                   const std::string& group = "", float delay = 0, float fadeInTime = 0);
  // Plays `clip` once on `source` after `delay` seconds.
  static void PlayOneShot(const std::string& source, const std::string& clip,
                          const std::string& group = "", float delay = 0, float fadeInTime = 0,
                          bool forcedPlay = false);
  static void Stop(const std::string& source);
  // Moves the source's volume to `volume` over `seconds`.
  static void AdjustVolume(const std::string& source, float volume, float seconds);
  // Fades the source's volume to 0 over `seconds`.
  static void FadeOutAudioSourceVolume(const std::string& source, float seconds);
};

}  // namespace Game::SlotEngine
