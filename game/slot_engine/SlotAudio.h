#pragma once
#include <functional>
#include <string>

#include "engine/core/Event.h"

namespace Game::SlotEngine {

// The named sound sources the slot plays on, over the engine's audio channels. Stands in for the
// audio manager's source and clip-group lookup: a clip is looked up by its clip name in the asset
// library and skipped when absent. Every one-shot is announced so tests can follow the sounds.
class SlotAudio {
 public:
  // source, clip name, volume
  static inline engine::Event<const std::string&, const std::string&, float> OnOneShot;

  // Plays `clip` once on `source` at `volume`.
  static void PlayOneShot(const std::string& source, const std::string& clip, float volume = 1);
  // Fades the volume of `source` to `volume` over `seconds`, then calls `done`.
  static void FadeVolume(const std::string& source, float volume, float seconds,
                         std::function<void()> done = {});
  // Current volume of `source` (1 for a source never used).
  static float Volume(const std::string& source);
  // Stops what `source` plays.
  static void Stop(const std::string& source);
  // Fades `source` out over `seconds` and stops it `seconds` later.
  static void FadeOutAndStop(const std::string& source, float seconds);
};

}  // namespace Game::SlotEngine
