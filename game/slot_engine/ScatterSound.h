#pragma once
#include <cstdint>
#include <string>

namespace Game::SlotEngine {

// The rising sequence of scatter sounds within one spin.
class ScatterSound {
 public:
  static inline int32_t scatterIndex = 0;

  // Plays the next scatter sound on "Scatter Sound source".
  static void PlayScatterSound();
  // Restarts the sequence (when a spin's grid arrives).
  static void ResetScatterSound();
  // Name of the scatter sound number `scatterId` of this slot type.
  static std::string GetScatterAudioName(int32_t scatterId);
};

}  // namespace Game::SlotEngine
