#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/ui/Sprite.h"

namespace BriskPackage::FortuneWheel {

// One piece of the wheel, as edited in the scene. Index and _weight are set when the wheel
// starts.
struct WheelPiece {
  std::shared_ptr<const engine::Sprite> Icon;  // not drawn by the wheel; only the label is
  std::string Label;
  int32_t Amount = 0;  // coins paid when the piece wins
  float Chance = 0;    // weight, edited as a percentage (0 to 100); need not add up to 100
  int32_t Index = 0;
  double _weight = 0;  // running total of chances up to and including this piece
};

}  // namespace BriskPackage::FortuneWheel
