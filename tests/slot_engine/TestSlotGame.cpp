#include "tests/slot_engine/TestSlotGame.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "game/slot_engine/BaseReelAnimator.h"
#include "game/slot_engine/GameWinAnimationHandler.h"
#include "game/slot_engine/ScatterSound.h"
#include "game/slot_engine/SlotGameController.h"
#include "game/slot_engine/data/SlotAssets.h"
#include "game/slot_engine/data/SlotDataJson.h"

namespace SlotEngineTests {

using namespace Game::SlotEngine;

namespace {
// The weight draw asks for Range(min, max); the engine's Random answers it.
struct EngineRange {
  int Range(int min, int max) { return engine::Random::Range(min, max); }
};
}  // namespace

FPBaseData FPBaseData::Load() {
  const SlotAssets assets(LUMORA_ASSETS_DIR);
  FPBaseData d;
  d.symbols = assets.Load<decltype(d.symbols)>("fp", "symbols");
  d.reels = assets.Load<GenericReelSetupScriptable<FP>>("fp", "reels_base");
  d.paylines = assets.Load<PaylinesScriptable>("fp", "paylines");
  d.bets = assets.Load<PlayAmountCycleData>("fp", "bets");
  d.pays = assets.Load<GenericPayTableScriptable<FP>>("fp", "paytable");
  d.stackWeights = assets.Load<GenericSymbolWeightScriptable<FP>>("fp", "weights_stack");
  d.config = assets.Load<SlotConfigSO>("fp", "slot_config");
  return d;
}

ReelIconData FPBaseData::Icon(FP code) const {
  const auto& entry = symbols.GetData(code);
  ReelIconData icon(ToInt(code), entry.sprite, code == FP::STACK, entry.backGroundType);
  icon.OriginalCode = ToInt(code);
  icon.isWild = entry.isWild;
  icon.fadeIcon = -1;
  return icon;
}

void TestSlotGame::OnCreate() {
  BaseSlotGame::OnCreate();
  if (Instance() != this) return;
  data = FPBaseData::Load();
  currentBetAmount = data.bets.playAmountCycle.front();
}

void TestSlotGame::SetUpSlot() {
  SlotGameController::slotType = Game::GlobalConstants::SlotType::FiestaParade;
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
  ReplaceStack();
  controller->SetInitialIcons();
  UpdateUserCoins(totalCurrentPlayerCoins, true, false);
}

void TestSlotGame::ReplaceStack() {
  EngineRange range;
  ReelIconData replacement = data.Icon(data.stackWeights.GetChosenReplacement(range));
  replacement.isReplacable = 1;
  replacement.OriginalCode = ToInt(FP::STACK);
  controller->ReplaceReelIcons({replacement});
}

void TestSlotGame::StartSpin() {
  if (!ValidateCurrentGC()) {
    OnAutoSpinCompleted.Raise();
    return;
  }
  ReplaceStack();
  if (baseSlotcheatMode && testGrid) controller->SetResultData(*testGrid);
  if (!isFreeSpinEnabled) {
    const int64_t stake = static_cast<int64_t>(totalPayLines) * currentBetAmount;
    UpdateUserCoins(totalCurrentPlayerCoins - stake, false, false);
    AddXp();
  }
  ++spinsStarted;
  BaseSlotGame::StartSpin();
}

void TestSlotGame::OnSpinCompleted(const SlotGrid& grid) {
  ++gridsDelivered;
  lastGrid = grid;
  ScatterSound::ResetScatterSound();
  const FP ignore[] = {FP::SCAT};
  lastResults = data.paylines.GetPayLine<FP>(grid, ignore);
  int64_t total = 0;
  for (auto& r : lastResults) {
    r.payoutX = data.pays.GetPayoutData(r.symbolCode, static_cast<int32_t>(r.payLine.size()));
    r.earnedGD = currentBetAmount * totalPayLines * r.payoutX * (r.wildX > 0 ? r.wildX : 1);
    total += r.earnedGD;
  }
  const std::vector<FP> none;
  AssignReelIconControllers(lastResults, none);
  BaseSlotGame::OnSpinCompleted(grid);
  lastWin = total;
  UpdateGCAchievment(total);
  OnEarnedGC.Raise(total);
  if (total > 0) UpdateUserCoins(totalCurrentPlayerCoins + total, false, false);
  const auto found = static_cast<int32_t>(lastResults.size());
  OnResultFetched(found);
  if (found == 0) return;
  isPlayingAnimation = true;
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

bool TestSlotGame::CyclePayAmount() {
  return CyclePayAmountOver(data.bets.playAmountCycle);
}
int32_t TestSlotGame::SetMaxPay() {
  return SetMaxPayOver(data.bets.playAmountCycle);
}
bool TestSlotGame::VerifyPayAmount() {
  return VerifyPayAmountOver(data.bets.playAmountCycle);
}
bool TestSlotGame::ValidateCurrentGC() {
  return ValidateCurrentGCOver(data.bets.playAmountCycle, "GetGC_Fiesta_Game");
}

}  // namespace SlotEngineTests
