#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "game/slot_engine/BaseSlotGame.h"
#include "game/slot_engine/FPBaseData.h"
#include "game/slot_engine/SlotGrid.h"

namespace Game::SlotEngine {

// The demo scene's game: FiestaParade's base data played through the base class, the way a
// theme game does, without the free-spin feature.
class DemoSlotGame : public BaseSlotGame {
 public:
  using FP = FiestaParadeSymbolCode;

  FPBaseData data;
  // The last spin's line wins and their total.
  std::vector<PayLineResult<FP>> lastResults;
  int64_t lastWin = 0;
  // Seconds the winning symbols animate after the shows.
  float presentationSeconds = 1.0f;
  // Placed on the reels when baseSlotcheatMode is set.
  std::optional<SlotGrid> forcedGrid;

  // Reads the data of assets/slots/fp; false when it is missing.
  bool LoadData();
  // Slot start: type, lines, first bet, strips, scatter, initial symbols, shown balance.
  void SetUpSlot();

  void StartSpin() override;
  void OnSpinCompleted(const SlotGrid& grid) override;
  bool CyclePayAmount() override;
  int32_t SetMaxPay() override;
  bool VerifyPayAmount() override;
  bool ValidateCurrentGC() override;

 private:
  // Draws this spin's STACK symbol into the strips' placeholder positions.
  void ReplaceStack();
};

}  // namespace Game::SlotEngine
