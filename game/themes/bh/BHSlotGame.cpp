/*
 * Runs a slot from its data tables through spins, payouts and a free-spin run that can be resumed
 * after an interruption. A base spin goes from StartSpin to OnSpinCompleted and is evaluated at
 * once; a free spin first walks the special-symbol chain, whose steps wait for animation events,
 * and then ends in the same evaluation. The evaluation fills mathResults_ and its mirror
 * spinResults, and Calculatepayout() prices them, saves the run and leads into the win
 * presentation. The stopped grid stays in currentIcons so that delayed steps can still read it.
 * SetData has to run before the lifecycle calls, since OnStart sets up nothing without data.
 */
#include "game/themes/bh/BHSlotGame.h"

#include <stdexcept>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "game/math/PayTable.h"
#include "game/math/PaylineSet.h"
#include "game/math/SymbolTable.h"
#include "game/services/AnalyticsManager.h"
#include "game/slot_engine/BaseReelAnimator.h"
#include "game/slot_engine/ControlPanelView.h"
#include "game/slot_engine/ReelIconController.h"
#include "game/slot_engine/ScatterSound.h"
#include "game/slot_engine/SlotGameController.h"
#include "game/slot_engine/ThemeAudio.h"
#include "game/slot_engine/data/ThemeSlotRules.h"
#include "game/themes/bh/BHHudAnimator.h"
#include "game/themes/bh/BHPopupHandler.h"
#include "game/themes/bh/BHReelAnimator.h"
#include "game/themes/bh/BHRunRecord.h"
#include "game/themes/bh/BHSoundNames.h"
#include "game/themes/bh/JackpotTubeController.h"
#include "game/themes/common/DrawnGrid.h"
#include "game/themes/common/ThemePayout.h"
#include "game/themes/common/ThemeWinPresentation.h"

namespace Game::BH {

using GlobalConstants::GameResult;
using GlobalConstants::GameStatus;
using GlobalConstants::GameType;
using GlobalConstants::SlotType;
using SlotEngine::BaseReelAnimator;
using SlotEngine::ControlPanelView;
using SlotEngine::ReelIconController;
using SlotEngine::ReelIconData;
using SlotEngine::SlotGrid;
using SlotEngine::ToInt;
using Step = Game::Math::BHSpecialSymbolChain::Step;

namespace {
// Names the delayed call that begins a run's first free spin; the unlock and the resume both use
// it.
constexpr const char* kStartSpin = "StartSpin";
constexpr float kFirstFreeSpinDelay = 1.5f;
constexpr float kStepDispatchDelay = 0.5f;
}  // namespace

// The evaluation's tables; the evaluator keeps pointers to them, so they live together.
struct BHSlotGame::MathData {
  Game::Math::SymbolTable symbols;
  Game::Math::PayTable pays;
  Game::Math::PaylineSet lines;
  // Optional because it can be built only once the three tables above are filled.
  std::optional<Game::Math::SpinEvaluator> evaluator;
};

// Constructor and destructor are defined here because MathData is a complete type only in this
// file, and the owning pointer needs the full type to delete it.
BHSlotGame::BHSlotGame() = default;
BHSlotGame::~BHSlotGame() = default;

// Builds the tables in a fresh MathData and swaps it in at the end. The tables stay at the same
// heap address when the owning pointer moves, so the pointers held by the evaluator remain valid.
// The reel count comes from the base strips; the free-spin strips are not consulted for it.
void BHSlotGame::SetData(BHScriptable data) {
  bhScriptableMainData = std::move(data);
  auto m = std::make_unique<MathData>();
  m->symbols = bhScriptableMainData.codeVsNameData.ToMathSymbols();
  m->pays = bhScriptableMainData.payTableData.ToMathPayTable();
  const int reels = static_cast<int>(bhScriptableMainData.reelSetupData.reelSetupSymbols.size());
  m->lines = Game::Math::PaylineSet::Build(bhScriptableMainData.paylineData.payLinesList, 3, reels);
  m->evaluator.emplace(m->lines, m->symbols, m->pays, SlotEngine::BrewHaulSlotRules());
  math_ = std::move(m);
}

// ---- Lifecycle ---------------------------------------------------------------------------------

void BHSlotGame::OnCreate() {
  BaseSlotGame::OnCreate();
  // The check needs the base call before it. An object that is not the current instance stops here
  // and gets no presentation, which is why later methods test present_ for null.
  if (Instance() != this) return;
  SetUpPresentation();
  // Index 0 exists because loading refuses an empty bet list.
  if (HasData()) currentBetAmount = bhScriptableMainData.playAmountCycleData.playAmountCycle[0];
}

// Hooks the slot to static events, so OnDisable has to undo the same set. The scatter callback is
// a single assigned function and is cleared outright, while the other two are added and removed by
// object and method.
void BHSlotGame::OnEnable() {
  BaseSlotGame::OnEnable();
  engine::Ptr<BHSlotGame> self(this);
  SlotEngine::SlotGameController::onScatterFound =
      [self](const std::vector<ReelIconController*>& cells) {
        if (self) self->AnimateScatterOnReelStop(cells);
      };
  JackpotTubeController::OnParticleAnimationCompleted.Add(this, &BHSlotGame::ResetIcons);
  // The cast picks the overload that takes a symbol code; Calculatepayout() without arguments is
  // the pricing step. Removal has to name the same overload.
  BHReelAnimator::OnFreeSpinSpecialSymbolAnimationCompleted.Add(
      this, static_cast<void (BHSlotGame::*)(int32_t)>(&BHSlotGame::Calculatepayout));
}

void BHSlotGame::OnDisable() {
  BaseSlotGame::OnDisable();
  SlotEngine::SlotGameController::onScatterFound = {};
  JackpotTubeController::OnParticleAnimationCompleted.Remove(this, &BHSlotGame::ResetIcons);
  BHReelAnimator::OnFreeSpinSpecialSymbolAnimationCompleted.Remove(
      this, static_cast<void (BHSlotGame::*)(int32_t)>(&BHSlotGame::Calculatepayout));
}

// Setup comes before the resume, because ResumeRun checks the saved meter against totalPayLines
// and sizes the saved stops by the controller's reels.
void BHSlotGame::OnStart() {
  if (!HasData()) return;
  SetUpSlot();
  if (std::optional<Modules::User::FreeSpinRun> run = payout_.PendingRun()) ResumeRun(*run);
}

// Puts the slot in its base state with the first bet of the list. The reels get their strips
// before the initial icons are set.
void BHSlotGame::SetUpSlot() {
  SlotEngine::SlotGameController::slotType = SlotType::BrewHaul;
  totalPayLines = static_cast<int32_t>(bhScriptableMainData.paylineData.payLinesList.size());
  currentBetAmount = bhScriptableMainData.playAmountCycleData.playAmountCycle[0];
  SetUpReels(GetReelSetupData(bhScriptableMainData.reelSetupData));
  if (controller) {
    controller->scatterSymbolCode = ToInt(Code::SCATTER);
    controller->SetInitialIcons();
  }
  UpdateUserCoins(totalCurrentPlayerCoins, true, false);
  if (auto* analytics = Managers::AnalyticsManager::Instance()) {
    analytics->TrackGameReadyEvent(GameType::Slots, SlotType::BrewHaul);
  }
}

// Turns strips of symbol codes into strips of cell records, one inner list per reel and in the
// same order. It serves both the base and the free-spin strips.
std::vector<std::vector<ReelIconData>> BHSlotGame::GetReelSetupData(
    const SlotEngine::GenericReelSetupScriptable<Code>& strips) const {
  std::vector<std::vector<ReelIconData>> reels;
  for (const auto& reel : strips.reelSetupSymbols) {
    std::vector<ReelIconData> strip;
    strip.reserve(reel.symbols.size());
    for (Code code : reel.symbols) strip.push_back(bhScriptableMainData.Icon(code));
    reels.push_back(std::move(strip));
  }
  return reels;
}

// ---- Spin start --------------------------------------------------------------------------------

void BHSlotGame::StartSpin() {
  SlotEngine::ThemeAudio::FadeOutAudioSourceVolume(BHSoundNames::kWin, 0);
  if (!ValidateCurrentGC()) {
    payout_.RefuseSpin();
    return;
  }
  if (controller) controller->ReplaceReelIcons({});
  const bool cheat = baseSlotcheatMode;
  if (cheat) AssignCheatSymbols();
  // The exchange empties replayDraw_ as it is read, so saved stops serve one spin and the next one
  // draws its own.
  if (isFreeSpinEnabled && replayDraw_) ForceGrid(*std::exchange(replayDraw_, {}));
  // Free spins and cheat-mode spins are not charged.
  if (!isFreeSpinEnabled && !cheat) payout_.ChargeBet();
  // The last SaveRun was made before this call, so a run interrupted during this spin is restored
  // with the spin still on the meter. The stops saved below then let it play again with the same
  // outcome.
  if (isFreeSpinEnabled && jackpotTubeController) jackpotTubeController->UseFreeSpin();
  BaseSlotGame::StartSpin();
  // The stops this free spin drew are its outcome: on disk before they show.
  if (isFreeSpinEnabled && controller) SaveDraw(controller->DrawnGrid());
  payout_.Track(GameStatus::started, GameResult::none);
  payout_.CheckforMaxBetAchievment(bhScriptableMainData.playAmountCycleData.playAmountCycle);
}

void BHSlotGame::AssignCheatSymbols() {
  // With no stops given, nothing is forced and the spin draws as usual.
  if (!stopPaylineAt.empty()) ForceGrid(stopPaylineAt);
}

// Takes codes as rows of cells and gives them to the controller as the result of the coming spin.
// It has no effect on a spin that has already drawn.
void BHSlotGame::ForceGrid(const std::vector<std::vector<Code>>& codes) {
  if (!controller) return;
  SlotGrid rows;
  for (const auto& row : codes) {
    std::vector<ReelIconData> cells;
    for (Code code : row) cells.push_back(bhScriptableMainData.Icon(code));
    rows.push_back(std::move(cells));
  }
  controller->SetResultData(rows);
}

// ---- Spin completion and payout ----------------------------------------------------------------

void BHSlotGame::OnSpinCompleted(const SlotGrid& grid) {
  SlotEngine::ScatterSound::ResetScatterSound();
  paylineEnums.clear();
  for (const auto& row : grid) {
    SlotEngine::PaylineEnum<Code> codes;
    for (const ReelIconData& cell : row) codes.payLine.push_back(static_cast<Code>(cell.code));
    paylineEnums.push_back(std::move(codes));
  }
  currentIcons = grid;
  if (isFreeSpinEnabled) {
    RunStep(chain_.Begin(SlotEngine::PaylinesScriptable::ToGrid(grid)));
  } else {
    CalCulateBaseSpinResult(grid);
  }
}

const Game::Math::SpinEvaluator* BHSlotGame::SpinMath() const {
  return math_ && math_->evaluator ? &*math_->evaluator : nullptr;
}

// Needs the tables from SetData, as math_ is used without a test. The first n entries of
// mathResults_ are valid, and spinResults copies them index by index; later code relies on the two
// having the same count. The payout runs before the base call, so the results are priced by the
// time the base class is told of the completed spin.
void BHSlotGame::CalCulateBaseSpinResult(const SlotGrid& grid) {
  const Game::Math::Grid cells = SlotEngine::PaylinesScriptable::ToGrid(grid);
  const int n = math_->evaluator->CalCulateBaseSpinResult(cells, isFreeSpinEnabled, mathResults_);
  spinResults.clear();
  scatterResult.reset();
  for (int i = 0; i < n; ++i) spinResults.push_back(Result::FromMath(mathResults_[i]));
  Calculatepayout();
  BaseSlotGame::OnSpinCompleted(grid);
  OnResultFetched(static_cast<int32_t>(spinResults.size()));
}

// Settles the evaluated spin. Without results, a base spin looks for scatters right away, while a
// free spin saves the run and ends it if no spins are left. With results, those checks are left to
// the presentation, which calls back into this class through the functions set in
// SetUpPresentation.
void BHSlotGame::Calculatepayout() {
  totalWonCoin = 0;
  if (spinResults.empty()) {
    if (!isFreeSpinEnabled) {
      LookForScatterSymbols();
    } else {
      SaveRun(totalFreeSpinEarnedGC());  // written at the frame's end
      if (FreeSpinsLeft() <= 0) {
        isFreeSpinEnabled = false;
        ShowFreeSpinEndedPopUp();
      }
    }
    payout_.Track(GameStatus::finished, GameResult::lost);
    return;
  }
  // Pay table, wild-line upgrade and wild multipliers; the upgrade may cut a line's cells.
  const auto count = spinResults.size();
  // Pricing changes the line results in place, so spinResults is rebuilt from them afterwards. The
  // count is taken beforehand because clearing spinResults would lose it: with 3 results, the span
  // covers entries 0 to 2 and leaves older entries beyond them alone.
  const int32_t win = math_->evaluator->Calculatepayout(
      std::span<Game::Math::LineResult>(mathResults_.data(), count), SpinBetAmount());
  spinResults.clear();
  for (size_t i = 0; i < count; ++i) spinResults.push_back(Result::FromMath(mathResults_[i]));
  // Cells: the lines' from their rows, the scatter's every scatter cell of the grid.
  AssignReelIconControllers(spinResults, std::vector<Code>{Code::SCATTER});
  for (Result& r : spinResults) {
    if (r.symbolCode != Code::SCATTER) continue;
    if (controller) r.reelIconControllers = controller->GetSpecificIcons(ToInt(Code::SCATTER));
    // Copied after the cells are assigned, so that scatterResult carries them too.
    scatterResult = r;
  }
  totalWonCoin = win;
  // The meter after this spin's chain goes in the same write as the spin's win.
  if (isFreeSpinEnabled) SaveRun(totalFreeSpinEarnedGC() + win);
  payout_.HandOver(win, win);
  CheckFor5OfKind();
}

// First link of the win sequence: five of a kind, then CheckForWins, then AnimateSymbol, with each
// passed to the one before it as a callback. The span may use the size of spinResults because both
// lists match by index.
void BHSlotGame::CheckFor5OfKind() {
  const std::span<const Game::Math::LineResult> results(mathResults_.data(), spinResults.size());
  engine::Ptr<BHSlotGame> self(this);
  Themes::ThemePayout::CheckFor5OfKind(results, ToInt(Code::WILD), [self] {
    if (self) self->CheckForWins();
  });
}

void BHSlotGame::CheckForWins() {
  engine::Ptr<BHSlotGame> self(this);
  Themes::ThemePayout::CheckForWins(totalWonCoin, [self] {
    if (self) self->AnimateSymbol();
  });
}

// ---- Scatters and the free-spin unlock --------------------------------------------------------

void BHSlotGame::LookForScatterSymbols() {
  if (present_) present_->CancelScatterUnlock();
  const int scatters = ReelIconData::FindSpecificSymbol(currentIcons, ToInt(Code::SCATTER));
  if (isFreeSpinEnabled || !Game::Math::SpinEvaluator::UnlocksFreeSpins(scatters)) return;
  SlotEngine::ThemeAudio::PlayOneShot(BHSoundNames::kScatter, "Scatter Win", BHSoundNames::kGroup,
                                      0.5f);
  OnScatterFoundDuringBaseGame();
}

void BHSlotGame::OnScatterFoundDuringBaseGame() {
  // Auto spin is ended before the unlock, while the slot is still in base mode.
  if (isOnAutoSpinMode) OnAutoSpinCompleted.Raise();
  OnFreeSpinUnlocked();
}

void BHSlotGame::AnimateScatterOnReelStop(const std::vector<ReelIconController*>& cells) {
  for (ReelIconController* cell : cells) {
    if (cell && cell->reelAnimator) cell->reelAnimator->AnimateScatterSymbol();
  }
}

// Starts a run from its beginning, both for a fresh unlock and for a saved run whose record cannot
// be used. The free-spin strips go in at once, but isFreeSpinEnabled stays false until the popup's
// callback, or the direct call when there is no popup handler, runs start.
void BHSlotGame::OnFreeSpinUnlocked() {
  baseSlotcheatMode = false;
  BaseSlotGame::OnFreeSpinUnlocked();
  SetUpReels(GetReelSetupData(bhScriptableMainData.freeSpinReelSetupData));
  engine::Ptr<BHSlotGame> self(this);
  auto start = [self] {
    if (!self) return;
    self->EnterRunLayout();
    if (self->jackpotTubeController) {
      // The meter gets the total bet, lines times bet: 20 lines at 50 give 1000. The cast makes
      // the product 64 bits wide. It must come before SaveRun, which takes a snapshot of the
      // meter, and ResumeRun later compares the saved total with the same product.
      self->jackpotTubeController->Show(static_cast<int64_t>(self->totalPayLines) *
                                        self->SpinBetAmount());
    }
    self->SaveRun(self->totalFreeSpinEarnedGC());
    self->Invoke(kStartSpin, kFirstFreeSpinDelay, [self] {
      if (self) self->StartSpin();
    });
  };
  if (auto* popups = BHPopupHandler::Instance()) {
    popups->ShowPopup(BHPopupType::FreeSpin, {}, {start});
  } else {
    start();
  }
  SlotEngine::ThemeAudio::PlayOneShot(BHSoundNames::kUI, "Free Spin Intro", BHSoundNames::kGroup);
  SlotEngine::ThemeAudio::Play(BHSoundNames::kBGMusic, BHSoundNames::kFreeMusic,
                               BHSoundNames::kMusicGroup, 3.0f);
}

// Shared by a new and a resumed run. The flag has to be set before the first StartSpin, which
// otherwise charges a bet and leaves the meter's spins untouched.
void BHSlotGame::EnterRunLayout() {
  if (freeSpinLayout) freeSpinLayout->SetActive(true);
  if (bHHudAnimator) bHHudAnimator->ShowFreeSpinHud();
  isFreeSpinEnabled = true;
}

// Writes the meter's state together with the coins won by the spins. The amount leaves out the
// meter's own end pay, which is added when the run ends. Without a meter nothing is saved.
void BHSlotGame::SaveRun(int64_t won) {
  const Game::Math::BeerMeter* meter =
      jackpotTubeController ? jackpotTubeController->Meter() : nullptr;
  if (!meter) return;
  payout_.SaveRun(BHRunRecord{meter->Snapshot(), won}.ToJsonText());
}

void BHSlotGame::SaveDraw(const SlotGrid& grid) {
  payout_.SaveDraw(Themes::DrawnGrid::Of(grid).ToJsonText());
}

// Accepts the saved stops as a whole or not at all. The text has to fit the controller's icon and
// reel counts, and one unknown value or one "none" among the cells refuses the entire grid,
// because a partly replaced grid would be a different outcome.
auto BHSlotGame::ReplayableDraw(const std::string& drawn) const
    -> std::optional<std::vector<std::vector<Code>>> {
  if (!controller) return std::nullopt;
  const std::optional<Themes::DrawnGrid> grid = Themes::DrawnGrid::FromJsonText(
      drawn, static_cast<size_t>(controller->iconCount), controller->reels.size());
  if (!grid) return std::nullopt;
  std::vector<std::vector<Code>> rows;
  for (const auto& row : grid->rows) {
    std::vector<Code> codes;
    for (int32_t value : row) {
      const std::optional<Code> code = SlotEngine::EnumFromValue<Code>(value);
      if (!code || *code == Code::none) return std::nullopt;
      codes.push_back(*code);
    }
    rows.push_back(std::move(codes));
  }
  return rows;
}

// Ends in one of three ways: the run starts again, goes on with the spins left, or goes straight
// to its end. The bet is restored first, because a run that starts again sizes its meter by it.
void BHSlotGame::ResumeRun(const Modules::User::FreeSpinRun& run) {
  ResumeRunAtBet(run.bet);
  std::optional<BHRunRecord> record;
  if (!run.state.empty()) {
    record = BHRunRecord::FromJsonText(run.state);
    // The meter's total bet is the run's: its lines at the unlocking spin's bet.
    if (record && record->meter.totalCoins != static_cast<int64_t>(totalPayLines) * run.bet)
      record.reset();
    // Restore can refuse a meter state by throwing; the run then starts again instead of failing
    // the start of the slot. A record is also dropped when there is no meter to restore it to.
    try {
      if (record && jackpotTubeController) {
        jackpotTubeController->Restore(record->meter);
      } else {
        record.reset();
      }
    } catch (const std::invalid_argument& e) {
      engine::Log::Error(std::string("BrewHaul: saved free-spin run refused: ") + e.what());
      record.reset();
    }
    // A record we cannot trust: the player gets the run they won, from its start.
    if (!record) engine::Log::Error("BrewHaul: the saved free-spin run starts again: " + run.state);
  }
  // A run saved without any state arrives here as well, with no error logged.
  if (!record) {
    OnFreeSpinUnlocked();
    return;
  }
  baseSlotcheatMode = false;
  // Calls the base version, not this class's own, which would show the intro popup, set up a new
  // meter and save over the restored run.
  BaseSlotGame::OnFreeSpinUnlocked();
  totalFreeSpinEarnedGCValue = record->won;
  SetUpReels(GetReelSetupData(bhScriptableMainData.freeSpinReelSetupData));
  EnterRunLayout();
  OnEarnedGC.Raise(record->won);
  SlotEngine::ThemeAudio::Play(BHSoundNames::kBGMusic, BHSoundNames::kFreeMusic,
                               BHSoundNames::kMusicGroup);
  engine::Ptr<BHSlotGame> self(this);
  if (record->meter.freeSpins > 0) {
    // The spin cut short after its stops were drawn plays again on them.
    if (!run.drawn.empty()) {
      // If the stops are refused, replayDraw_ stays empty and the spin is still played, on newly
      // drawn stops.
      replayDraw_ = ReplayableDraw(run.drawn);
      if (!replayDraw_) engine::Log::Error("BrewHaul: saved free-spin stops ignored: " + run.drawn);
    }
    Invoke(kStartSpin, kFirstFreeSpinDelay, [self] {
      if (self) self->StartSpin();
    });
    return;
  }
  // Every spin was played before the run was cut short: its end and end pay follow.
  Invoke("ResumeRunEnd", kFirstFreeSpinDelay, [self] {
    if (!self) return;
    self->isFreeSpinEnabled = false;
    self->ShowFreeSpinEndedPopUp();
  });
}

// Reports 0 when there is no meter, so a free spin without one is treated as the last.
int32_t BHSlotGame::FreeSpinsLeft() const {
  return jackpotTubeController ? jackpotTubeController->FreeSpinLeftCount() : 0;
}

// ---- The special-symbol chain -------------------------------------------------------------------

void BHSlotGame::RunStep(Step step) {
  switch (step) {
    case Step::OneSpin:
      CheckforFreeSpinIncreament();
      break;
    case Step::LevelUp:
      CheckforLevelUpSymbols();
      break;
    case Step::Wild:
      CheckWildSymbolFillTheBeer();
      break;
    case Step::Evaluate:
      CalCulateBaseSpinResult(currentIcons);
      break;
  }
}

// Collects the cells that show the symbol for StartSpecialStep and ResetIcons. When the symbol is
// absent, currentSpecialIcons keeps its old content.
bool BHSlotGame::FindSymbolResultData(Code code) {
  if (ReelIconData::FindSpecificSymbol(currentIcons, ToInt(code)) == 0) return false;
  currentSpecialIcons =
      controller ? controller->GetSpecificIcons(ToInt(code)) : std::vector<ReelIconController*>{};
  return true;
}

// This check and the next two fall through when their symbol is missing: extra spin, level up,
// wild, then the evaluation. A grid with just a wild therefore passes the first two without any
// delay.
void BHSlotGame::CheckforFreeSpinIncreament() {
  if (!FindSymbolResultData(Code::_1_SPIN)) {
    CheckforLevelUpSymbols();
    return;
  }
  StartSpecialStep(Code::_1_SPIN);
}

void BHSlotGame::CheckforLevelUpSymbols() {
  if (!FindSymbolResultData(Code::LEVEL_UP)) {
    CheckWildSymbolFillTheBeer();
    return;
  }
  StartSpecialStep(Code::LEVEL_UP);
}

// Last step before the evaluation, so the grid is priced only after the special symbols have had
// their turn.
void BHSlotGame::CheckWildSymbolFillTheBeer() {
  wildResult =
      bhScriptableMainData.paylineData.GetSpecificSymbolWOPayline(currentIcons, Code::WILD, 1);
  if (!wildResult) {
    CalCulateBaseSpinResult(currentIcons);
    return;
  }
  currentSpecialIcons = controller ? controller->GetSpecificIcons(ToInt(Code::WILD))
                                   : std::vector<ReelIconController*>{};
  StartSpecialStep(Code::WILD);
}

// Staggers the cells' starts: three cells get 1.0, 1.2 and 1.4 seconds. The method returns at
// once; the chain goes on when the animation's completion event reaches Calculatepayout(int32_t).
void BHSlotGame::StartSpecialStep(Code code) {
  for (size_t k = 0; k < currentSpecialIcons.size(); ++k) {
    OnGotFreeSpinModeSpecialSymbol.Raise(currentSpecialIcons[k],
                                         1.0f + 0.2f * static_cast<float>(k), ToInt(code));
  }
}

// Passes the meter's completion event on to the cells of the current step. The code is compared so
// that cells showing another symbol are left alone.
void BHSlotGame::ResetIcons(int32_t code) {
  for (ReelIconController* cell : currentSpecialIcons) {
    if (cell && cell->data.code == code) OnParticleAnimationCompleted.Raise(cell, code);
  }
}

void BHSlotGame::Calculatepayout(int32_t code) {
  // Only the first return of the current step's symbol moves the chain on.
  if (!chain_.OnSpecialSymbolReturned(code)) return;
  // The step is read now and captured by value, so the delayed call does not depend on the chain's
  // state at that time. With three wilds, the first return schedules the evaluation and the other
  // two are ignored above.
  const Step next = chain_.Current();
  engine::Ptr<BHSlotGame> self(this);
  Invoke("Calculatepayout", kStepDispatchDelay, [self, next] {
    if (self) self->RunStep(next);
  });
}

// ---- End of the run -----------------------------------------------------------------------------

void BHSlotGame::ResetSlot() {
  // With the last free spin paid, the end-of-run flow takes over.
  if (isFreeSpinEnabled && FreeSpinsLeft() == 0) return;
  BaseSlotGame::ResetSlot();
}

// Pays the meter and shows the run's total. The spins' wins were handed over spin by spin, so only
// the meter's part is credited here: with 800 on the meter and 620 from spins, the popup says 1420
// and the wallet gets 800. Both amounts are read before the tube is emptied.
void BHSlotGame::ShowFreeSpinEndedPopUp() {
  SlotEngine::ThemeAudio::PlayOneShot(BHSoundNames::kUI, "Free Spin Result");
  const int64_t meterWin = jackpotTubeController ? jackpotTubeController->GetCurrentGainedGC() : 0;
  const int64_t total = meterWin + totalFreeSpinEarnedGC();
  engine::Ptr<BHSlotGame> self(this);
  // With nothing for the meter to pay, the run ends here; else with its end pay, in one write.
  if (meterWin <= 0) payout_.EndRun();
  auto onMovementCompleted = [self, meterWin] {
    if (!self) return;
    // The wallet is credited at once; the shown balance follows the win counter.
    self->payout_.EndRun();
    self->payout_.CreditJackpot(meterWin);
    // Runs when the win counter is done, or at once when there is no control panel, so the shown
    // balance is updated either way.
    auto shown = [self, meterWin] {
      if (self) self->UpdateUserCoins(meterWin, false, true);
    };
    if (auto* panel = ControlPanelView::Instance()) {
      panel->AddTotalWinAmount(meterWin, 3.0f, shown);
    } else {
      shown();
    }
  };
  auto onComplete = [self, total] {
    if (self) self->ShowFreeSpinResult(total);
  };
  if (jackpotTubeController) {
    jackpotTubeController->EmptyTube(onMovementCompleted, onComplete);
  } else {
    onComplete();
  }
}

void BHSlotGame::ShowFreeSpinResult(int64_t earnedGC) {
  SlotEngine::ThemeAudio::PlayOneShot(BHSoundNames::kUI, "Feature Win", BHSoundNames::kGroup, 0,
                                      0.5f);
  // The base music comes back after five seconds even if the popup is still open; closing it
  // earlier starts the music from BackToBaseSpin. The callback uses no member, so it needs no
  // check that the slot still exists.
  Invoke("BaseMusic", 5.0, [] {
    SlotEngine::ThemeAudio::Play(BHSoundNames::kBGMusic, BHSoundNames::kBaseMusic,
                                 BHSoundNames::kMusicGroup, 0, 0.5f);
  });
  engine::Ptr<BHSlotGame> self(this);
  auto back = [self] {
    if (self) self->BackToBaseSpin();
  };
  if (auto* popups = BHPopupHandler::Instance()) {
    popups->ShowPopup(BHPopupType::Congratulation, {std::to_string(earnedGC)}, {back});
  } else {
    back();
  }
}

void BHSlotGame::CloseFreeSpin() {
  BaseSlotGame::CloseFreeSpin();
}

// Undoes what the unlock and EnterRunLayout set up: strips, music, meter, layout and HUD. The flag
// is cleared here as well because the presentation's end-of-run callback opens the final popup
// without clearing it.
void BHSlotGame::BackToBaseSpin() {
  CloseFreeSpin();
  SlotEngine::ThemeAudio::Play(BHSoundNames::kBGMusic, BHSoundNames::kBaseMusic,
                               BHSoundNames::kMusicGroup);
  isFreeSpinEnabled = false;
  SetUpReels(GetReelSetupData(bhScriptableMainData.reelSetupData));
  if (auto* panel = ControlPanelView::Instance()) panel->EnableAllControlls();
  if (jackpotTubeController) jackpotTubeController->Hide();
  if (freeSpinLayout) freeSpinLayout->SetActive(false);
  if (bHHudAnimator) bHHudAnimator->ShowBaseHud();
}

// ---- Bets and the balance rule ----------------------------------------------------------------

bool BHSlotGame::CyclePayAmount() {
  return CyclePayAmountOver(bhScriptableMainData.playAmountCycleData.playAmountCycle);
}
int32_t BHSlotGame::SetMaxPay() {
  return SetMaxPayOver(bhScriptableMainData.playAmountCycleData.playAmountCycle);
}
bool BHSlotGame::VerifyPayAmount() {
  return VerifyPayAmountOver(bhScriptableMainData.playAmountCycleData.playAmountCycle);
}
bool BHSlotGame::ValidateCurrentGC() {
  return ValidateCurrentGCOver(bhScriptableMainData.playAmountCycleData.playAmountCycle,
                               "GetGC_BrewHaul");
}

SlotEngine::BHSymbolName BHSlotGame::GetSymbolName(Code code) const {
  return bhScriptableMainData.codeVsNameData.GetData(code).symbolName;
}

// ---- Win presentation ---------------------------------------------------------------------------

void BHSlotGame::SetUpPresentation() {
  present_ = Owner()->GetComponent<Themes::ThemeWinPresentation>();
  if (!present_) present_ = Owner()->AddComponent<Themes::ThemeWinPresentation>();
  present_->game = this;
  present_->winSound = {BHSoundNames::kWin, "Base Spin Payline", "", 6.0f, true};
  present_->freeSpinWinSound = {BHSoundNames::kWin, "Free Spin Payline", "", 3.0f, true};
  // A spin without results needs no presentation, as Calculatepayout() settles it directly.
  present_->runsWithNoResults = false;
  // The controls are enabled again by BackToBaseSpin once a run is over.
  present_->controlsAtEnd = Themes::ThemeWinPresentation::ControlsAtEnd::Never;
  engine::Ptr<BHSlotGame> self(this);
  present_->payLineFound = [self](ReelIconController* cell, int32_t code, float seconds) {
    if (self) OnPayLineFound.Raise(cell, self->GetSymbolName(static_cast<Code>(code)), seconds);
  };
  present_->scatterCount = [self] {
    return self ? ReelIconData::FindSpecificSymbol(self->currentIcons, ToInt(Code::SCATTER)) : 0;
  };
  present_->freeSpinsLeft = [self] { return self ? self->FreeSpinsLeft() : 0; };
  present_->lookForScatterSymbols = [self] {
    if (self) self->LookForScatterSymbols();
  };
  present_->onScatterFoundDuringBaseGame = [self] {
    if (self) self->OnScatterFoundDuringBaseGame();
  };
  present_->freeSpinEnded = [self] {
    if (self) self->ShowFreeSpinEndedPopUp();
  };
}

// Last link of the win sequence. It needs the priced spinResults with their cells assigned, and
// the scatter code is passed along with them.
void BHSlotGame::AnimateSymbol() {
  if (!present_) return;
  present_->AnimateSymbol(Themes::ThemeWinPresentation::WinsOf(spinResults, Code::SCATTER));
}

void BHSlotGame::StopAnimatingSymbol() {
  if (present_) present_->StopAnimatingSymbol();
}

void BHSlotGame::OnAnimationCompletedHandler() {
  if (present_) present_->OnAnimationCompletedHandler();
}

}  // namespace Game::BH
