#include "game/slot_engine/DemoSlotGame.h"

#include <filesystem>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/ui/Assets.h"
#include "game/slot_engine/BaseReelAnimator.h"
#include "game/slot_engine/GameWinAnimationHandler.h"
#include "game/slot_engine/ScatterSound.h"
#include "game/slot_engine/SlotGameController.h"
#include "game/slot_engine/data/SlotAssets.h"
#include "game/slot_engine/data/SlotDataJson.h"

namespace Game::SlotEngine {

namespace {
struct EngineRange {
  int Range(int min, int max) { return engine::Random::Range(min, max); }
};

// The slot data sits beside the baked art, or in the source tree for a build-tree run.
std::filesystem::path SlotDataRoot() {
  const std::filesystem::path baked = engine::Assets::Directory();
  for (const auto& candidate :
       {baked, baked.parent_path(), std::filesystem::path(LUMORA_SOURCE_ASSETS)}) {
    if (std::filesystem::exists(candidate / "slots" / "fp" / "symbols.json")) return candidate;
  }
  return LUMORA_SOURCE_ASSETS;
}
}  // namespace

bool DemoSlotGame::LoadData() {
  try {
    const SlotAssets assets(SlotDataRoot());
    symbols = assets.Load<decltype(symbols)>("fp", "symbols");
    reels = assets.Load<GenericReelSetupScriptable<FP>>("fp", "reels_base");
    paylines = assets.Load<PaylinesScriptable>("fp", "paylines");
    bets = assets.Load<PlayAmountCycleData>("fp", "bets");
    pays = assets.Load<GenericPayTableScriptable<FP>>("fp", "paytable");
    stackWeights = assets.Load<GenericSymbolWeightScriptable<FP>>("fp", "weights_stack");
    config = assets.Load<SlotConfigSO>("fp", "slot_config");
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("slot demo: ") + e.what());
    return false;
  }
  currentBetAmount = bets.playAmountCycle.front();
  return true;
}

ReelIconData DemoSlotGame::Icon(FP code) const {
  const auto& entry = symbols.GetData(code);
  ReelIconData icon(ToInt(code), entry.sprite, code == FP::STACK, entry.backGroundType);
  icon.OriginalCode = ToInt(code);
  icon.isWild = entry.isWild;
  icon.fadeIcon = -1;
  return icon;
}

void DemoSlotGame::SetUpSlot() {
  SlotGameController::slotType = GlobalConstants::SlotType::FiestaParade;
  totalPayLines = static_cast<int32_t>(paylines.payLinesList.size());
  currentBetAmount = bets.playAmountCycle.front();
  std::vector<std::vector<ReelIconData>> strips;
  for (const auto& reel : reels.reelSetupSymbols) {
    std::vector<ReelIconData> strip;
    for (FP code : reel.symbols) strip.push_back(Icon(code));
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
  ReelIconData replacement = Icon(stackWeights.GetChosenReplacement(range));
  replacement.isReplacable = 1;
  replacement.OriginalCode = ToInt(FP::STACK);
  controller->ReplaceReelIcons({replacement});
}

void DemoSlotGame::StartSpin() {
  if (!ValidateCurrentGC()) {
    OnAutoSpinCompleted.Raise();
    return;
  }
  ReplaceStack();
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
  auto results = paylines.GetPayLine<FP>(grid, ignore);
  int64_t total = 0;
  for (auto& r : results) {
    r.payoutX = pays.GetPayoutData(r.symbolCode, static_cast<int32_t>(r.payLine.size()));
    r.earnedGD = currentBetAmount * totalPayLines * r.payoutX * (r.wildX > 0 ? r.wildX : 1);
    total += r.earnedGD;
  }
  AssignReelIconControllers(results, std::vector<FP>{});
  BaseSlotGame::OnSpinCompleted(grid);
  UpdateGCAchievment(total);
  OnEarnedGC.Raise(total);
  if (total > 0) UpdateUserCoins(totalCurrentPlayerCoins + total, false, false);
  const auto found = static_cast<int32_t>(results.size());
  OnResultFetched(found);
  if (found == 0) return;
  isPlayingAnimation = true;
  auto finish = [this] {
    Invoke("Present", 1.0, [this] {
      isPlayingAnimation = false;
      BaseReelAnimator::OnAnimationCompleted.Raise();
    });
  };
  if (auto* shows = GameWinAnimationHandler::Instance()) {
    shows->PlayWinTierShows(GameWinAnimationHandler::HasFiveOfKind(results, FP::WILD),
                            static_cast<int32_t>(total), finish);
  } else {
    finish();
  }
}

bool DemoSlotGame::CyclePayAmount() {
  return CyclePayAmountOver(bets.playAmountCycle);
}
int32_t DemoSlotGame::SetMaxPay() {
  return SetMaxPayOver(bets.playAmountCycle);
}
bool DemoSlotGame::VerifyPayAmount() {
  return VerifyPayAmountOver(bets.playAmountCycle);
}
bool DemoSlotGame::ValidateCurrentGC() {
  return ValidateCurrentGCOver(bets.playAmountCycle, "GetGC_Fiesta_Game");
}

}  // namespace Game::SlotEngine
