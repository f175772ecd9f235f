#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "game/math/Cell.h"
#include "game/slot_engine/data/BackGroundTypeNames.h"

namespace Game::SlotEngine {

// The symbol placed in one grid cell.
class ReelIconData {
 public:
  ReelIconData() = default;
  // OriginalCode, isWild and fadeIcon stay 0 for the caller to set.
  ReelIconData(int32_t code, std::string sprite, bool replaceable,
               GlobalConstants::BackGroundType backGroundType);

  int32_t code = 0;
  std::string sprite;  // image asset name
  GlobalConstants::BackGroundType backGroundType{};
  int32_t isReplacable = 0;  // 1 = placeholder position replaced before each spin
  int32_t OriginalCode = 0;  // code of the strip position before any replacement
  int32_t isWild = 0;        // 0 or the wild multiplier
  int32_t fadeIcon = 0;      // dimming marker; themes set -1 on new cells

  // What evaluation reads of this cell.
  Game::Math::Cell ToCell() const { return {code, isWild}; }

  // Number of cells over all rows whose code is symbolCode.
  static int32_t FindSpecificSymbol(const std::vector<std::vector<ReelIconData>>& allIcons,
                                    int32_t symbolCode);
};

}  // namespace Game::SlotEngine
