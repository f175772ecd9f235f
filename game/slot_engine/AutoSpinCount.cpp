/*
 * Keeps the offered count and shows it as text when a text is attached.
 */
#include "game/slot_engine/AutoSpinCount.h"

#include <string>

#include "engine/ui/Text.h"

namespace Game::SlotEngine {

void AutoSpinCount::SetCount(int32_t count) {
  count_ = count;
  if (myText) myText->SetText(std::to_string(count));
}

}  // namespace Game::SlotEngine
