#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"

namespace Game::Modules::SpinWheel {

// One row of the prize list beside the wheel: the piece's number and its coins.
class RewardDataSTW : public engine::Component {
 public:
  engine::Ptr<engine::Text> index;
  engine::Ptr<engine::Text> rewardValue;

  // Row `i` (shown as i + 1) paying `reward` ("GC 5,000").
  void SetData(int32_t i, int32_t reward);
};

}  // namespace Game::Modules::SpinWheel
