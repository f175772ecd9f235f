/*
 * Chooses the clip for each scatter landing from the slot type and a running index. The index is
 * static, so all callers share one sequence, and it keeps growing until ResetScatterSound sets it
 * back to 0.
 */
#include "game/slot_engine/ScatterSound.h"

#include <array>

#include "game/slot_engine/SlotAudio.h"
#include "game/slot_engine/SlotGameController.h"

namespace Game::SlotEngine {

void ScatterSound::PlayScatterSound() {
  SlotAudio::PlayOneShot("Scatter Sound source", GetScatterAudioName(scatterIndex));
  ++scatterIndex;
}

void ScatterSound::ResetScatterSound() {
  scatterIndex = 0;
}

std::string ScatterSound::GetScatterAudioName(int32_t scatterId) {
  using GlobalConstants::SlotType;
  static const std::array<const char*, 5> gk{"Scatter1", "Scatter2", "Scatter3", "Scatter4",
                                             "Scatter5"};
  static const std::array<const char*, 5> bh{"ScatterDonk_a", "ScatterDonk_b", "ScatterDonk_c",
                                             "ScatterDonk_d", "ScatterDonk_e"};
  static const std::array<const char*, 3> fp{"Scatter Donk A", "Scatter Donk B", "Scatter Donk C"};
  // For the two slot types with five clips, an index outside 0 to 4 falls back to the first clip,
  // so a sixth scatter sounds like the first.
  const bool inFive = scatterId >= 0 && scatterId < 5;
  switch (SlotGameController::slotType) {
    case SlotType::GrillKing:
      return inFive ? gk[scatterId] : gk[0];
    case SlotType::BrewHaul:
      return inFive ? bh[scatterId] : bh[0];
    case SlotType::FiestaParade:
      // Here the last clip is the fallback instead: indices 0 and 1 give A and B, and 2 or more
      // stays on C.
      return scatterId >= 0 && scatterId < 2 ? fp[scatterId] : fp[2];
    case SlotType::None:
      break;
  }
  return "Scatter1";
}

}  // namespace Game::SlotEngine
