#pragma once
#include "game/math/SlotRules.h"
#include "game/slot_engine/data/BrewHaulSymbols.h"
#include "game/slot_engine/data/FiestaParadeSymbols.h"
#include "game/slot_engine/data/GrillKingSymbols.h"

namespace Game::SlotEngine {

// How each theme's game class evaluates its grids, in the math's terms.

// FiestaParade: the scatter is ignored on lines, built in both modes and never paid.
inline Game::Math::SlotRules FiestaParadeSlotRules() {
  using C = FiestaParadeSymbolCode;
  Game::Math::SlotRules r;
  r.scatterCode = ToInt(C::SCAT);
  r.ignoreBase = {ToInt(C::SCAT)};
  r.ignoreFree = {ToInt(C::SCAT)};
  r.scatterPaid = false;
  r.scatterInFreeSpins = true;
  return r;
}

// BrewHaul: lines ignore the scatter and the two special symbols; the scatter pays in the base
// game only.
inline Game::Math::SlotRules BrewHaulSlotRules() {
  using C = BHSymbolCode;
  Game::Math::SlotRules r;
  r.scatterCode = ToInt(C::SCATTER);
  r.ignoreBase = {ToInt(C::SCATTER), ToInt(C::LEVEL_UP), ToInt(C::_1_SPIN)};
  r.ignoreFree = r.ignoreBase;
  r.scatterPaid = true;
  r.scatterInFreeSpins = false;
  return r;
}

// GrillKing: lines ignore the scatter; the scatter pays in the base game only.
inline Game::Math::SlotRules GrillKingSlotRules() {
  using C = KingGrillSymbolCode;
  Game::Math::SlotRules r;
  r.scatterCode = ToInt(C::SCATTER);
  r.ignoreBase = {ToInt(C::SCATTER)};
  r.ignoreFree = {ToInt(C::SCATTER)};
  r.scatterPaid = true;
  r.scatterInFreeSpins = false;
  return r;
}

}  // namespace Game::SlotEngine
