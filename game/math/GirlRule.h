#pragma once
#include <array>
#include <cstdint>
#include <span>

#include "game/math/Limits.h"
#include "game/math/LineResult.h"

namespace Game::Math {

enum class GirlAnimationType : int32_t { Single = 0, Full = 1, Top_Middle = 2, Middle_Bottom = 3 };
enum class GirlType : int32_t { Green = 0, Pink = 1 };

// One girl animation the rule asks for: on the cell (reel, row), with its drawing order.
struct GirlAnimation {
  int32_t reel = 0;
  int32_t row = 0;
  GirlAnimationType type = GirlAnimationType::Single;
  GirlType girl = GirlType::Green;
  int32_t order = 0;
};

// FiestaParade's girl rule: winning girl symbols stacked on one reel play one tall animation
// instead of their single ones.
class GirlRule {
 public:
  // Up to three animations per reel of a 5 x 3 grid.
  static constexpr int kMaxAnimations = 15;

  // `green` and `pink` are the two girls' codes (PIC1, PIC2).
  GirlRule(int32_t green, int32_t pink) : green_(green), pink_(pink) {}

  // CheckForFullGirlAnimation over paid results: every girl cell of a girl line leaves its line
  // (bit i of removed[k] set for position i of results[k]) and joins its reel's group; each reel's
  // group then gets the first animation of the rule table that fits. Results of other codes, wild
  // lines included, are untouched. `removed` needs one entry per result; returns the animations
  // written to `out`, reel by reel.
  int CheckForFullGirlAnimation(std::span<const LineResult> results, std::span<uint32_t> removed,
                                std::span<GirlAnimation, kMaxAnimations> out) const;

 private:
  bool IsGirl(int32_t code) const { return code == green_ || code == pink_; }

  int32_t green_;
  int32_t pink_;
};

}  // namespace Game::Math
