/*
 * Runs a complete slot on data from FPBaseData. LoadData must succeed before SetUpSlot, which
 * builds the reel strips from that data; after that StartSpin takes the stake, and OnSpinCompleted
 * evaluates the delivered grid, pays and presents the win. The base class supplies the reel start
 * and the shared balance and bet-step rules.
 */
#include "game/slot_engine/DemoSlotGame.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/slot_engine/BaseReelAnimator.h"
#include "game/slot_engine/GameWinAnimationHandler.h"
#include "game/slot_engine/ScatterSound.h"
#include "game/slot_engine/SlotGameController.h"

namespace Game::SlotEngine {

namespace {
// Gives GetChosenReplacement the Range call it draws with, backed by the engine's random source.
struct EngineRange {
  int Range(int min, int max) { return engine::Random::Range(min, max); }
};

}  // namespace

bool DemoSlotGame::LoadData() {
  try {
    data = FPBaseData::Load();
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("slot demo: ") + e.what());
    return false;
  }
  currentBetAmount = data.bets.playAmountCycle.front();
  return true;
}

void DemoSlotGame::SetUpSlot() {
  SlotGameController::slotType = GlobalConstants::SlotType::FiestaParade;
  totalPayLines = static_cast<int32_t>(data.paylines.payLinesList.size());
  currentBetAmount = data.bets.playAmountCycle.front();
  std::vector<std::vector<ReelIconData>> strips;
  for (const auto& reel : data.reels.reelSetupSymbols) {
    std::vector<ReelIconData> strip;
    for (FP code : reel.symbols) strip.push_back(data.Icon(code));
    strips.push_back(std::move(strip));
  }
  SetUpReels(strips);
  controller->scatterSymbolCode = ToInt(FP::SCAT);
  ReplaceStack();  // the first symbols shown already carry a drawn replacement
  controller->SetInitialIcons();
  UpdateUserCoins(totalCurrentPlayerCoins, true, false);
}

void DemoSlotGame::ReplaceStack() {
  EngineRange range;
  ReelIconData replacement = data.Icon(data.stackWeights.GetChosenReplacement(range));
  // The icon takes the drawn symbol's data, while OriginalCode still records that it stands for a
  // STACK.
  replacement.isReplacable = 1;
  replacement.OriginalCode = ToInt(FP::STACK);
  controller->ReplaceReelIcons({replacement});
}

void DemoSlotGame::StartSpin() {
  if (!ValidateCurrentGC()) {
    // A refused spin also ends an auto series; ControlPanelView answers this event with
    // StopAutoSpin, which can unlock the spin button again.
    OnAutoSpinCompleted.Raise();
    return;
  }
  ReplaceStack();
  if (baseSlotcheatMode && forcedGrid) controller->SetResultData(*forcedGrid);
  // Free spins take no stake and add no experience. Otherwise 20 lines at a bet of 500 take 10000.
  if (!isFreeSpinEnabled) {
    const int64_t stake = static_cast<int64_t>(totalPayLines) * currentBetAmount;
    UpdateUserCoins(totalCurrentPlayerCoins - stake, false, false);
    AddXp();
  }
  BaseSlotGame::StartSpin();
}

void DemoSlotGame::OnSpinCompleted(const SlotGrid& grid) {
  ScatterSound::ResetScatterSound();
  const FP ignore[] = {FP::SCAT};
  lastResults = data.paylines.GetPayLine<FP>(grid, ignore);
  int64_t total = 0;
  for (auto& r : lastResults) {
    r.payoutX = data.pays.GetPayoutData(r.symbolCode, static_cast<int32_t>(r.payLine.size()));
    // A wildX of 0 counts as 1. Bet 100 on 20 lines with payoutX 3 earns 6000, or 12000 with wildX
    // 2.
    r.earnedGD = currentBetAmount * totalPayLines * r.payoutX * (r.wildX > 0 ? r.wildX : 1);
    total += r.earnedGD;
  }
  AssignReelIconControllers(lastResults, std::vector<FP>{});
  lastWin = total;
  BaseSlotGame::OnSpinCompleted(grid);
  UpdateGCAchievment(total);
  // Raised for 0 as well, which empties the panel's win text.
  OnEarnedGC.Raise(total);
  if (total > 0) UpdateUserCoins(totalCurrentPlayerCoins + total, false, false);
  const auto found = static_cast<int32_t>(lastResults.size());
  OnResultFetched(found);
  if (found == 0) return;
  isPlayingAnimation = true;
  // The flag drops before the event, so listeners find the presentation over. With no show handler
  // finish runs directly, since nothing else here would raise the completion.
  auto finish = [this] {
    Invoke("Present", presentationSeconds, [this] {
      isPlayingAnimation = false;
      BaseReelAnimator::OnAnimationCompleted.Raise();
    });
  };
  if (auto* shows = GameWinAnimationHandler::Instance()) {
    shows->PlayWinTierShows(GameWinAnimationHandler::HasFiveOfKind(lastResults, FP::WILD),
                            static_cast<int32_t>(total), finish);
  } else {
    finish();
  }
}

bool DemoSlotGame::CyclePayAmount() {
  return CyclePayAmountOver(data.bets.playAmountCycle);
}
int32_t DemoSlotGame::SetMaxPay() {
  return SetMaxPayOver(data.bets.playAmountCycle);
}
bool DemoSlotGame::VerifyPayAmount() {
  return VerifyPayAmountOver(data.bets.playAmountCycle);
}
// StartSpin asks this too, so a spin that no tap started is checked as well.
bool DemoSlotGame::ValidateCurrentGC() {
  return ValidateCurrentGCOver(data.bets.playAmountCycle, "GetGC_Fiesta_Game");
}

}  // namespace Game::SlotEngine
