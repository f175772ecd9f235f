#include "game/math/ExtraReel.h"

#include <stdexcept>

namespace Game::Math {

ExtraReel::ExtraReel(std::vector<int32_t> strip, std::vector<Possibility> possibilities,
                     int32_t noneCode)
    : strip_(std::move(strip)), possibilities_(std::move(possibilities)), none_(noneCode) {
  if (strip_.empty()) throw std::invalid_argument("the extra reel's strip is empty");
}

ReplacementMap ExtraReel::ChooseCodeToReplaceExtraReel(bool friesEnabled, int32_t bet,
                                                       Rng& rng) const {
  ReplacementMap map;
  for (const Possibility& p : possibilities_) {
    const bool shows = friesEnabled && p.odds.GetProbabilityForSymbol(bet, rng);
    map.Add(p.symbol, shows ? p.symbol : none_);
  }
  return map;
}

int32_t ExtraReel::SymbolAt(int position, const ReplacementMap& map) const {
  const int32_t code = strip_[position];
  const auto replaced = map.Find(code);
  return replaced ? *replaced : code;
}

}  // namespace Game::Math
