#pragma once
#include <cstdint>
#include <vector>

#include "game/math/LineResult.h"

namespace Game::SlotEngine {

class ReelIconController;  // the reel grid's cell component

// One win of a spin: made by the payline evaluation, completed by the theme's payout.
template <class T>
struct PayLineResult {
  T symbolCode{};
  int32_t payoutX = 0;
  int32_t wildX = 0;
  int32_t earnedGD = 0;
  std::vector<int32_t> payLine;
  std::vector<T> paylineSymbols;
  std::vector<ReelIconController*> reelIconControllers;
  int32_t startsWithWild = 0;
  int32_t noOfWilds = 0;

  // Equal when payLine has the same rows in the same order; symbols and amounts not compared.
  bool Equals(const PayLineResult& other) const { return payLine == other.payLine; }
  // 17, then hash * 23 + row per row, 32-bit wrap-around.
  int32_t GetHashCode() const {
    uint32_t hash = 17;
    for (int32_t r : payLine) hash = hash * 23u + static_cast<uint32_t>(r);
    return static_cast<int32_t>(hash);
  }

  // The record of a math result.
  static PayLineResult FromMath(const Game::Math::LineResult& r) {
    PayLineResult out;
    out.symbolCode = static_cast<T>(r.symbolCode);
    out.payoutX = r.payoutX;
    out.wildX = r.wildX;
    out.earnedGD = r.earnedGD;
    out.payLine.assign(r.payLine.begin(), r.payLine.begin() + r.count);
    out.paylineSymbols.reserve(r.count);
    for (int32_t i = 0; i < r.count; ++i)
      out.paylineSymbols.push_back(static_cast<T>(r.paylineSymbols[i]));
    out.startsWithWild = r.startsWithWild;
    out.noOfWilds = r.noOfWilds;
    return out;
  }
};

}  // namespace Game::SlotEngine
