/*
 * Fills a cell's authored properties and counts matching cells over a grid whose rows may differ
 * in length.
 */
#include "game/slot_engine/data/ReelIconData.h"

namespace Game::SlotEngine {

ReelIconData::ReelIconData(int32_t code, std::string sprite, bool replaceable,
                           GlobalConstants::BackGroundType backGroundType)
    : code(code),
      sprite(std::move(sprite)),
      backGroundType(backGroundType),
      isReplacable(replaceable ? 1 : 0) {}

int32_t ReelIconData::FindSpecificSymbol(const std::vector<std::vector<ReelIconData>>& allIcons,
                                         int32_t symbolCode) {
  int32_t count = 0;
  for (const auto& row : allIcons) {
    // Compares the current code, not OriginalCode, so a replaced placeholder counts as its
    // replacement.
    for (const auto& icon : row) count += icon.code == symbolCode ? 1 : 0;
  }
  return count;
}

}  // namespace Game::SlotEngine
