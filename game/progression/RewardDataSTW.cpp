/*
 * Writes a zero-based piece index and its coin amount into two labels, leaving out a label that is
 * unset.
 */
#include "game/progression/RewardDataSTW.h"

#include <string>

#include "game/ui/CurrencyFormatter.h"

namespace Game::Modules::SpinWheel {

void RewardDataSTW::SetData(int32_t i, int32_t reward) {
  if (index) index->SetText(std::to_string(i + 1));
  if (rewardValue) rewardValue->SetText("GC " + Utility::CurrencyFormatter::FormatCurrency(reward));
}

}  // namespace Game::Modules::SpinWheel
