/*
 * Puts two option lists behind one running index. The constructor fixes the first list's length at
 * three, and Option relies on that to tell which list an index falls in.
 */
#include "game/math/FPFreeSpinJackpotInfo.h"

#include <stdexcept>
#include <string>

namespace Game::Math {

FPFreeSpinJackpotInfo::FPFreeSpinJackpotInfo(std::vector<WildMultiplierData> freeGameOptions,
                                             std::vector<WildMultiplierData> mysteryOptions)
    : freeGameOptions_(std::move(freeGameOptions)), mysteryOptions_(std::move(mysteryOptions)) {
  // The mystery index adds the fixed count while the lookup subtracts 3: they agree only with
  // exactly three fixed options.
  if (freeGameOptions_.size() != kFixedOptions) {
    throw std::invalid_argument("freeGameOptions needs exactly " + std::to_string(kFixedOptions) +
                                " entries, has " + std::to_string(freeGameOptions_.size()));
  }
  // DrawMysteryOption draws uniformly over this list, so it needs at least one outcome.
  if (mysteryOptions_.empty()) throw std::invalid_argument("mysteryOptions is empty");
}

const WildMultiplierData& FPFreeSpinJackpotInfo::Option(int32_t index) const {
  if (index < 0 || index >= OptionCount()) {
    throw std::out_of_range("free-spin option " + std::to_string(index) + " is outside 0.." +
                            std::to_string(OptionCount() - 1));
  }
  // With two mystery options OptionCount() is 5, so index 4 passes the check and reads
  // mysteryOptions_[1].
  return index < kFixedOptions ? freeGameOptions_[index] : mysteryOptions_[index - kFixedOptions];
}

}  // namespace Game::Math
