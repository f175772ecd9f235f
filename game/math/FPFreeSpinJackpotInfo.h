#pragma once
#include <cstdint>
#include <vector>

#include "game/math/Rng.h"
#include "game/math/WildMultiplierData.h"

namespace Game::Math {

// FiestaParade's free-spin options: three fixed ones (indexes 0..2) and the mystery outcomes
// (index 3 + k uses mysteryOptions[k]).
class FPFreeSpinJackpotInfo {
 public:
  // Fixed options the selection popup offers; the mystery index adds this count.
  static constexpr int kFixedOptions = 3;

  FPFreeSpinJackpotInfo() = default;
  // Throws std::invalid_argument unless there are exactly three fixed options and at least one
  // mystery option.
  FPFreeSpinJackpotInfo(std::vector<WildMultiplierData> freeGameOptions,
                        std::vector<WildMultiplierData> mysteryOptions);

  const std::vector<WildMultiplierData>& FreeGameOptions() const { return freeGameOptions_; }
  const std::vector<WildMultiplierData>& MysteryOptions() const { return mysteryOptions_; }
  // Option indexes the popup can produce: 0..OptionCount()-1.
  int OptionCount() const { return kFixedOptions + static_cast<int>(mysteryOptions_.size()); }

  // The option of `index` as UpdateAllWinsText reads it: freeGameOptions[index] for 0..2,
  // mysteryOptions[index - 3] beyond. Throws std::out_of_range outside 0..OptionCount()-1.
  const WildMultiplierData& Option(int32_t index) const;

  // Option index of mystery outcome p: the fixed options' count plus p.
  static int32_t MysteryOptionIndex(int32_t p) { return kFixedOptions + p; }
  // The mini-slot's draw: p uniform over the mystery outcomes, returned as its option index.
  int32_t DrawMysteryOption(Rng& rng) const {
    return MysteryOptionIndex(static_cast<int32_t>(rng.UniformIndex(mysteryOptions_.size())));
  }

 private:
  std::vector<WildMultiplierData> freeGameOptions_;
  std::vector<WildMultiplierData> mysteryOptions_;
};

}  // namespace Game::Math
