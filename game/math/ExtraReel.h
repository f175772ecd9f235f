#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "game/math/BetOdds.h"
#include "game/math/ReplacementMap.h"
#include "game/math/Rng.h"

namespace Game::Math {

// GrillKing's extra reel: one strip of ingredients, jackpot fries and blanks. Each fries position
// shows the fries or a blank, decided once per spin by the fries switch and a bet-dependent draw.
class ExtraReel {
 public:
  // Bet-dependent odds of one symbol (the jackpot fries in practice).
  struct Possibility {
    int32_t symbol;
    BetOdds odds;
  };

  ExtraReel() = default;
  // `strip` in authored order; `noneCode` is the blank. Throws std::invalid_argument for an empty
  // strip.
  ExtraReel(std::vector<int32_t> strip, std::vector<Possibility> possibilities, int32_t noneCode);

  int Length() const { return static_cast<int>(strip_.size()); }
  std::span<const int32_t> Strip() const { return strip_; }
  std::span<const Possibility> Possibilities() const { return possibilities_; }

  // ChooseCodeToReplaceExtraReel: per possibility, in order, symbol -> symbol when the switch is
  // on and the draw at `bet` succeeds, else symbol -> none. No value is drawn with the switch
  // off. Throws std::out_of_range for a bet without odds.
  ReplacementMap ChooseCodeToReplaceExtraReel(bool friesEnabled, int32_t bet, Rng& rng) const;

  // What strip position `position` shows under `map`.
  int32_t SymbolAt(int position, const ReplacementMap& map) const;

  // One spin as the simulator plays it: this spin's map, then a uniform stop; returns the
  // symbol the reel reports.
  int32_t Spin(bool friesEnabled, int32_t bet, Rng& rng) const {
    const ReplacementMap map = ChooseCodeToReplaceExtraReel(friesEnabled, bet, rng);
    return SymbolAt(static_cast<int>(rng.UniformIndex(static_cast<uint32_t>(strip_.size()))), map);
  }

  // The odds of each possibility at `bet`, in order, for Spin below.
  std::vector<float> OddsAt(int32_t bet) const;
  // The same spin with the odds looked up once for the run's bet (`oneIn` from OddsAt).
  int32_t Spin(bool friesEnabled, std::span<const float> oneIn, Rng& rng) const;

 private:
  std::vector<int32_t> strip_;
  std::vector<Possibility> possibilities_;
  int32_t none_ = 0;
};

}  // namespace Game::Math
