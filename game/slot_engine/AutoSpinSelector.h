#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/slot_engine/data/SlotConfigSO.h"

namespace Game::SlotEngine {

class AutoSpinCount;

// The auto-spin picker panel: one button per offered count.
class AutoSpinSelector : public engine::Component {
 public:
  SlotConfigSO slotConfig;
  std::vector<AutoSpinCount*> autoSpinButtons;  // at most slotConfig.autoSpinCount.size()

  static inline engine::Event<int32_t> OnAutoSpinSelected;

  // A count was chosen: cuts a running win animation, starts the series, hides the picker.
  void Select(int32_t count);

 protected:
  void OnStart() override;
};

}  // namespace Game::SlotEngine
