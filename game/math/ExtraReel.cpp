/*
 * Plays the extra reel in two stages: each possibility's odds decide whether its symbol shows or
 * turns blank, then a uniform stop picks the strip position to report. Both Spin overloads settle
 * the possibilities first and the stop second, and that order has to stay the same for them to use
 * the random stream alike.
 */
#include "game/math/ExtraReel.h"

#include <algorithm>
#include <array>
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

std::vector<float> ExtraReel::OddsAt(int32_t bet) const {
  std::vector<float> odds;
  for (const Possibility& p : possibilities_) odds.push_back(p.odds.OneIn(bet));
  return odds;
}

// `oneIn` is indexed unchecked when the switch is on, so it needs one entry per possibility, in
// their order, as OddsAt returns.
int32_t ExtraReel::Spin(bool friesEnabled, std::span<const float> oneIn, Rng& rng) const {
  // The map of ChooseCodeToReplaceExtraReel, drawn in the same order, kept as the codes shown.
  std::array<int32_t, ReplacementMap::kCapacity> shown;
  const size_t n = std::min(possibilities_.size(), shown.size());
  for (size_t i = 0; i < n; ++i) {
    const bool shows = friesEnabled && BetOdds::Roll(rng, oneIn[i]);
    shown[i] = shows ? possibilities_[i].symbol : none_;
  }
  const int32_t code = strip_[rng.UniformIndex(static_cast<uint32_t>(strip_.size()))];
  // The first possibility with the stop's code decides what shows; a code without one is reported
  // unchanged.
  for (size_t i = 0; i < n; ++i) {
    if (possibilities_[i].symbol == code) return shown[i];
  }
  return code;
}

int32_t ExtraReel::SymbolAt(int position, const ReplacementMap& map) const {
  const int32_t code = strip_[position];
  const auto replaced = map.Find(code);
  return replaced ? *replaced : code;
}

}  // namespace Game::Math
