/*
 * Takes a slot round from the strips through evaluation to payout, and runs the free-spin mode
 * with its extra reel. StartSpin charges or replays, OnSpinCompleted takes the landed grid,
 * CalCulateBaseSpinResult evaluates it, and Calculatepayout hands the win over and starts the
 * presentation. In free spins the grid is paid only once both the main grid and the extra reel
 * have reported; mainGridReported_ and pendingOutcome_ remember which came first. The run is saved
 * at its unlock and at each evaluated free spin, the drawn stops at each free spin's start, and
 * ResumeRun continues from both.
 */
#include "game/themes/gk/GKSlotsGame.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "game/frame/constants/GameConstants.h"
#include "game/services/AnalyticsManager.h"
#include "game/slot_engine/BaseReelAnimator.h"
#include "game/slot_engine/ControlPanelView.h"
#include "game/slot_engine/ReelIconController.h"
#include "game/slot_engine/ScatterSound.h"
#include "game/slot_engine/SlotGameController.h"
#include "game/slot_engine/SlotReelController.h"
#include "game/slot_engine/SlotServices.h"
#include "game/slot_engine/ThemeAudio.h"
#include "game/slot_engine/data/ThemeSlotRules.h"
#include "game/themes/common/ThemePayout.h"
#include "game/themes/common/ThemeWinPresentation.h"
#include "game/themes/gk/FreeSpinHandler.h"
#include "game/themes/gk/GKFreeSpinBurgerLable.h"
#include "game/themes/gk/GKReelAnimator.h"
#include "game/themes/gk/GKSpinPopUpBase.h"
#include "game/themes/gk/GrillKingPopUpHandler.h"

namespace Game::GK {

using GlobalConstants::GameResult;
using GlobalConstants::GameStatus;
using SlotEngine::BaseReelAnimator;
using SlotEngine::ControlPanelView;
using SlotEngine::ReelIconData;
using SlotEngine::SlotGrid;
using SlotEngine::SlotServices;

namespace {
constexpr const char* kBgMusic = "BG music source";
constexpr const char* kUiSound = "UI sound source";
constexpr const char* kReelSound = "Reel Sound source";
constexpr const char* kExtraReelSound = "Extra Reel Sound source";
constexpr const char* kStartSpin = "StartSpin";
// Rows of the grid: the paylines are built for this height, and the first cells of each reel, up
// to this many, are marked visible.
constexpr int32_t kVisibleCells = 3;

ControlPanelView* Panel() {
  return ControlPanelView::Instance();
}

// Gives each draw its own generator, seeded with one value from the shared random source.
Game::Math::Rng DrawRng() {
  return Game::Math::Rng(engine::Random::Shared().Next());
}
}  // namespace

// ---------------------------------------------------------------------------------------------
// Data and start

bool GKSlotsGame::LoadData() {
  // Any standard exception thrown while loading or building ends in loaded_ = false, and OnStart
  // then does nothing.
  try {
    // Dropped first because it is built from lines_, symbols_ and pays_, which are about to be
    // replaced. A load that fails before the rebuild leaves it empty.
    evaluator_.reset();
    grillKingGameData = GrillKingScriptable::Load();
    const GrillKingScriptable& d = grillKingGameData;
    symbols_ = d.codeVsNameData.ToMathSymbols();
    pays_ = d.payTableData.ToMathPayTable();
    // The paylines are checked against the grid's size: three rows, and one column for each reel
    // in the setup data.
    lines_.emplace(
        Game::Math::PaylineSet::Build(d.paylineData.payLinesList, kVisibleCells,
                                      static_cast<int>(d.reelSetupData.reelSetupSymbols.size())));
    evaluator_.emplace(*lines_, symbols_, pays_, SlotEngine::GrillKingSlotRules());
    placeholders_.clear();
    for (const auto& w : d.weightSymbolData) placeholders_.push_back({ToInt(w.symbol), w.Table()});
    // The extra reel is a single strip, so only entry 0 of its data is read, and that entry has to
    // exist.
    std::vector<int32_t> extra;
    for (Code c : d.freeSpinExtraReelData.reelSetupSymbols[0].symbols) extra.push_back(ToInt(c));
    std::vector<Game::Math::ExtraReel::Possibility> odds;
    for (const auto& p : d.coinsVsSymbolPossiblityData)
      odds.push_back({ToInt(p.symbol), p.ToMathOdds()});
    extraReel_ = Game::Math::ExtraReel(std::move(extra), std::move(odds), ToInt(Code::none));
    freeSpinData.Configure(d.freeSpinSettings);
    // The run's wild values start as a copy of the symbol table's; a free-spin run then changes
    // its own set and leaves symbols_ as the baseline to compare with.
    runWilds_.Reset(symbols_);
    loaded_ = true;
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("GrillKing: ") + e.what());
    loaded_ = false;
  }
  return loaded_;
}

// onScatterFound is one static callback, not an event list: setting it here replaces whatever was
// set before.
void GKSlotsGame::OnEnable() {
  BaseSlotGame::OnEnable();
  SlotEngine::SlotGameController::onScatterFound =
      [this](const std::vector<SlotEngine::ReelIconController*>& cells) {
        AnimateScatterOnReelStop(cells);
      };
}

// Clears the static callback because it captures this. The ingredient handler is added only while
// a collected ingredient is being shown, so the flag tells whether there is one to remove.
void GKSlotsGame::OnDisable() {
  SlotEngine::SlotGameController::onScatterFound = nullptr;
  if (ingredientSubscribed_) {
    FreeSpinHandler::OnNewIngredientCollected.Remove(this, &GKSlotsGame::OnNewIngredianAdded);
    ingredientSubscribed_ = false;
  }
  BaseSlotGame::OnDisable();
}

void GKSlotsGame::OnStart() {
  if (!loaded_ || !controller) return;
  SlotEngine::SlotGameController::slotType = GlobalConstants::SlotType::GrillKing;
  totalPayLines = evaluator_->TotalPayLines();
  // The first amount of the cycle is the starting bet; a resumed run puts its own bet back later,
  // in ResumeRunAtBet.
  currentBetAmount = grillKingGameData.playAmountCycleData.playAmountCycle.front();
  // The reels are set up before the loop below, which marks the cells found in each reel's
  // reelIcons.
  SetUpReels(GetReelSetupData(grillKingGameData.reelSetupData));
  // The ingredient glow only plays on the cells the player sees.
  for (SlotEngine::SlotReelController* reel : controller->reels) {
    for (int32_t i = 0; i < kVisibleCells && i < static_cast<int32_t>(reel->reelIcons.size());
         ++i) {
      reel->reelIcons[i]->isVisibleOnSlot = true;
    }
  }
  controller->scatterSymbolCode = ToInt(Code::SCATTER);
  controller->SetInitialIcons();
  UpdateUserCoins(totalCurrentPlayerCoins, true, false);
  if (auto* analytics = Managers::AnalyticsManager::Instance()) {
    analytics->TrackGameReadyEvent(GlobalConstants::GameType::Slots,
                                   GlobalConstants::SlotType::GrillKing);
  }
  // Once every part of the scene has started (the panel, the banners' turns), so that the run's
  // look is not undone by their own start.
  if (std::optional<Modules::User::FreeSpinRun> run = payout_.PendingRun()) {
    // The run is captured by value, since the local optional is gone by the time the delayed call
    // happens.
    Invoke("ResumeRun", 0, [this, run = *run] { ResumeRun(run); });
  }
}

// ---------------------------------------------------------------------------------------------
// Strips and draws

Game::Math::ReplacementMap GKSlotsGame::ChooseCodeToReplace() {
  // Returns the draw without storing it; the callers that need it for the main reels put it in
  // symbolsToReplace.
  Game::Math::Rng rng = DrawRng();
  return Game::Math::ReplacementMap::ChooseCodeToReplace(placeholders_, rng);
}

Game::Math::ReplacementMap GKSlotsGame::ChooseCodeToReplaceExtraReel() {
  Game::Math::Rng rng = DrawRng();
  // The draw takes the fries state and the bet into account, so both must be up to date before
  // this is called.
  return extraReel_.ChooseCodeToReplaceExtraReel(freeSpinData.IsJackpotFriesEnabled(),
                                                 SpinBetAmount(), rng);
}

namespace {
// Turns strip codes into cells, swapping each placeholder for the symbol drawn for it. If the map
// sends code 12 to 3, a 12 on the strip gets the icon of 3 with isReplacable 1 and OriginalCode
// 12, while a plain 3 gets isReplacable 0 and OriginalCode 3. Keeping the original code lets a
// later spin give the same position another symbol.
std::vector<std::vector<ReelIconData>> BuildCells(const GKReelSetupScriptable& strips,
                                                  const Game::Math::ReplacementMap& map,
                                                  const GrillKingScriptable& data) {
  std::vector<std::vector<ReelIconData>> reels;
  for (const auto& reel : strips.reelSetupSymbols) {
    std::vector<ReelIconData> cells;
    for (KingGrillSymbolCode code : reel.symbols) {
      const auto mapped = map.Find(ToInt(code));
      ReelIconData cell = data.Icon(mapped ? static_cast<KingGrillSymbolCode>(*mapped) : code);
      cell.isReplacable = mapped ? 1 : 0;
      cell.OriginalCode = ToInt(code);
      cells.push_back(std::move(cell));
    }
    reels.push_back(std::move(cells));
  }
  return reels;
}
}  // namespace

// Has a side effect: each call draws new placeholders and overwrites symbolsToReplace.
std::vector<std::vector<ReelIconData>> GKSlotsGame::GetReelSetupData(
    const GKReelSetupScriptable& strips) {
  symbolsToReplace = ChooseCodeToReplace();
  return BuildCells(strips, symbolsToReplace, grillKingGameData);
}

// Uses its own draw and leaves symbolsToReplace alone, as that one belongs to the main reels.
std::vector<std::vector<ReelIconData>> GKSlotsGame::GetReelSetupDataForExtraReel(
    const GKExtraReelScriptable& strips) {
  return BuildCells(strips, ChooseCodeToReplaceExtraReel(), grillKingGameData);
}

// Makes one cell per map entry, not per strip position. OriginalCode names the placeholder that
// the cell stands in for.
std::vector<ReelIconData> GKSlotsGame::ReplacementCells(
    const Game::Math::ReplacementMap& map) const {
  std::vector<ReelIconData> cells;
  for (const auto& entry : map.Entries()) {
    ReelIconData cell = Icon(static_cast<Code>(entry.code));
    cell.isReplacable = 1;
    cell.OriginalCode = entry.originalCode;
    cell.isWild = 0;  // fresh cells: not the symbol table's value
    cells.push_back(std::move(cell));
  }
  return cells;
}

std::string GKSlotsGame::GetSymbolName(Code code) const {
  return std::string(
      SlotEngine::EnumName(grillKingGameData.codeVsNameData.GetData(code).symbolName));
}

Game::Math::Grid GKSlotsGame::MathGrid(const SlotGrid& grid) const {
  return SlotEngine::PaylinesScriptable::ToGrid(grid);
}

// ---------------------------------------------------------------------------------------------
// Spin start

void GKSlotsGame::StartSpin() {
  // A refused spin returns before anything is drawn, charged or saved.
  if (!ValidateCurrentGC()) {
    payout_.RefuseSpin();
    return;
  }
  // The placeholders get new symbols on every spin, while the strips themselves stay as SetUpReels
  // placed them.
  symbolsToReplace = ChooseCodeToReplace();
  if (controller) controller->ReplaceReelIcons(ReplacementCells(symbolsToReplace));
  // A free spin cut short before its pay lands again on the stops it drew.
  const std::optional<GKDrawnSpin> replay = std::exchange(replay_, std::nullopt);
  // The exchange above has already emptied replay_, so saved stops serve one spin at most. They
  // also take precedence over the cheat grid.
  if (replay && controller) {
    SlotGrid rows;
    for (size_t r = 0; r < replay->codes.size(); ++r) {
      std::vector<ReelIconData> cells;
      for (size_t c = 0; c < replay->codes[r].size(); ++c) {
        ReelIconData cell = Icon(static_cast<Code>(replay->codes[r][c]));
        // The saved wild value replaces the one from the symbol table, because the strip position
        // may have carried a value raised by the run, or none.
        cell.isWild = replay->wilds[r][c];
        cells.push_back(std::move(cell));
      }
      rows.push_back(std::move(cells));
    }
    controller->SetResultData(rows);
  } else if (baseSlotcheatMode) {
    AssignCheatSymbols();
  }
  // Only a normal base spin costs a bet; free spins and cheat spins go uncharged.
  if (!isFreeSpinEnabled && !baseSlotcheatMode) payout_.ChargeBet();
  // Both halves of the meeting between main grid and extra reel are cleared before either starts
  // turning, so an outcome left from the last spin cannot pay this one.
  mainGridReported_ = false;
  pendingOutcome_.reset();
  StartExtraReelSpin(replay ? &replay->extra : nullptr);
  BaseSlotGame::StartSpin();
  // Comes after both reel sets have started, because it reads the grids that their controllers
  // have drawn.
  SaveDraw();
  payout_.Track(GameStatus::started, GameResult::none);
  payout_.CheckforMaxBetAchievment(grillKingGameData.playAmountCycleData.playAmountCycle);
}

// Does nothing while stopPaylineAt is empty, so cheat mode without a list still spins at random,
// though free of charge.
void GKSlotsGame::AssignCheatSymbols() {
  if (!controller || stopPaylineAt.empty()) return;
  SlotGrid rows;
  for (const auto& row : stopPaylineAt) {
    std::vector<ReelIconData> cells;
    for (Code code : row) cells.push_back(Icon(code));
    rows.push_back(std::move(cells));
  }
  controller->SetResultData(rows);
}

// Marks a symbol already in the burger as faded; other symbols keep the fade value their icon
// comes with.
ReelIconData GKSlotsGame::ExtraCell(Code code) const {
  ReelIconData cell = Icon(code);
  if (freeSpinData.Burger().IsCollected(cell.code)) cell.fadeIcon = 1;
  return cell;
}

// Returns at once in the base game, which is why StartSpin can call it without a check. A non-null
// forced list holds the extra reel's saved codes from top to bottom.
void GKSlotsGame::StartExtraReelSpin(const std::vector<int32_t>* forced) {
  if (!isFreeSpinEnabled || !freeSpinController) return;
  // The spin is used up before the label, the banner and the panel are refreshed, so they show the
  // state with this spin already taken.
  freeSpinData.Burger().UseFreeSpin();
  ShowJackpotLable();
  freeSpinData.SetFreeSpinUI();
  if (auto* panel = Panel()) panel->UpdateLeftFreeSpinCount(freeSpinData.freeSpinLeft());
  std::vector<ReelIconData> cells;
  for (const auto& entry : ChooseCodeToReplaceExtraReel().Entries()) {
    const auto& symbol = grillKingGameData.codeVsNameData.GetData(static_cast<Code>(entry.code));
    ReelIconData cell(entry.code, symbol.sprite, true, symbol.backGroundType);
    cell.OriginalCode = entry.originalCode;
    cell.fadeIcon = -1;
    cells.push_back(std::move(cell));
  }
  // Saved stops go before the cheat list. The reel is one column wide, so a list of three codes
  // becomes three rows of one cell each.
  if (forced) {
    SlotGrid rows;
    for (int32_t code : *forced) rows.push_back({ExtraCell(static_cast<Code>(code))});
    freeSpinController->SetResultData(rows);
  } else if (freeSpincheatMode && !stopExtraReelAt.empty() && !stopExtraReelAt[0].empty() &&
             extraReelController) {
    engine::Log::Info("Setting Extra reel manually");
    const ReelIconData cell = ExtraCell(stopExtraReelAt[0][0]);
    // The same cell is queued three times, so one listed code fills three positions.
    for (int i = 0; i < 3; ++i) extraReelController->fixData.push_back(cell);
    // A list of codes is taken in turn; the last one stays.
    if (stopExtraReelAt.size() > 1) stopExtraReelAt.erase(stopExtraReelAt.begin());
  }
  freeSpinController->ReplaceReelIcons(cells);
  // Started last, once the forced result and the replacement cells are in place.
  freeSpinController->StartSpin([this](const SlotGrid& icons) { OnExtraReelSpinComplete(icons); });
}

// Stores the stops of a free spin so that it can be replayed if it is cut short before its pay.
// Base spins are not stored here.
void GKSlotsGame::SaveDraw() const {
  if (!isFreeSpinEnabled || !controller || !freeSpinController) return;
  GKDrawnSpin drawn;
  for (const auto& row : controller->DrawnGrid()) {
    // The two tables grow together and keep the same shape: wilds[r][c] belongs to codes[r][c],
    // and both Fits and the replay in StartSpin index them that way.
    drawn.codes.emplace_back();
    drawn.wilds.emplace_back();
    for (const ReelIconData& cell : row) {
      drawn.codes.back().push_back(cell.code);
      drawn.wilds.back().push_back(cell.isWild);
    }
  }
  for (const auto& row : freeSpinController->DrawnGrid()) {
    // The extra reel has one column, so the first cell of a row is all there is to keep.
    if (!row.empty()) drawn.extra.push_back(row[0].code);
  }
  payout_.SaveDraw(drawn.ToJsonText());
}

// ---------------------------------------------------------------------------------------------
// Evaluation and payout

void GKSlotsGame::OnSpinCompleted(const SlotGrid& grid) {
  SlotEngine::ScatterSound::ResetScatterSound();
  paylineEnums.clear();
  for (const auto& row : grid) {
    SlotEngine::PaylineEnum<Code> codes;
    for (const ReelIconData& cell : row) codes.payLine.push_back(static_cast<Code>(cell.code));
    paylineEnums.push_back(std::move(codes));
  }
  // Must be set before any outcome is handled, since HandleExtraReelOutcome and the scatter count
  // read the landed grid from here.
  currentIcons = grid;
  if (isFreeSpinEnabled) {
    // The extra reel's outcome decides when this grid is paid.
    mainGridReported_ = true;
    // The extra reel stopped first and left its code here. If it is still turning, the method just
    // returns, and OnExtraReelSpinComplete carries on when it stops.
    if (pendingOutcome_) {
      const int32_t code = *pendingOutcome_;
      pendingOutcome_.reset();
      HandleExtraReelOutcome(code);
    }
    return;
  }
  CalCulateBaseSpinResult(grid);
}

// Evaluates the grid into mathResults_ and builds spinResults from it index by index.
// Calculatepayout relies on this match: entry i of one list describes the same win as entry i of
// the other.
void GKSlotsGame::CalCulateBaseSpinResult(const SlotGrid& grid) {
  mathResultCount_ =
      evaluator_->CalCulateBaseSpinResult(MathGrid(grid), isFreeSpinEnabled, mathResults_);
  spinResults.clear();
  scatterResult.reset();
  for (int i = 0; i < mathResultCount_; ++i) {
    Result r = Result::FromMath(mathResults_[i]);
    // A negative line marks the scatter win, which follows no payline, so its cells are fetched
    // from the controller by symbol.
    if (mathResults_[i].line < 0) {
      if (controller) r.reelIconControllers = controller->GetSpecificIcons(ToInt(Code::SCATTER));
      scatterResult = r;
    }
    spinResults.push_back(std::move(r));
  }
  AssignReelIconControllers(spinResults, std::vector<Code>{Code::SCATTER});
  // Runs before the base class hears of the finished spin, so totalWonCoin and the final line
  // lengths already belong to this spin when it does.
  Calculatepayout();
  BaseSlotGame::OnSpinCompleted(grid);
  OnResultFetched(static_cast<int32_t>(spinResults.size()));
}

// Settles the evaluated spin. Without a win, the next step (unlock or end of run) is taken right
// here; with a win, the presentation reaches those steps through the callbacks set in
// UsePresentation.
void GKSlotsGame::Calculatepayout() {
  totalWonCoin = 0;
  if (spinResults.empty()) {
    // The run after this spin, written at its round's end.
    if (isFreeSpinEnabled) SaveRun(totalFreeSpinEarnedGCValue);
    if (!isFreeSpinEnabled) {
      // Scatters can unlock the run even when the spin has no winning result.
      LookForScatterSymbols();
    } else if (freeSpinData.freeSpinLeft() <= 0) {
      // Cleared before the end sequence starts; with spins left, this branch is skipped and the
      // run goes on.
      isFreeSpinEnabled = false;
      OnFreeSpinFinished();
    }
    payout_.Track(GameStatus::finished, GameResult::lost);
    return;
  }
  // Works on mathResults_ in place and may change symbol, count and multipliers there, so the loop
  // below copies these back into spinResults.
  const int32_t win = evaluator_->Calculatepayout(
      std::span<Game::Math::LineResult>(mathResults_.data(), static_cast<size_t>(mathResultCount_)),
      SpinBetAmount());
  // The wild-line upgrade may have cut a line to its wilds: the shown result follows.
  for (int i = 0; i < mathResultCount_ && i < static_cast<int>(spinResults.size()); ++i) {
    const Game::Math::LineResult& m = mathResults_[i];
    Result& r = spinResults[i];
    r.symbolCode = static_cast<Code>(m.symbolCode);
    r.payoutX = m.payoutX;
    r.wildX = m.wildX;
    r.earnedGD = m.earnedGD;
    // For a five-cell line cut to its three leading wilds, m.count is 3, so the shown line, its
    // symbols and its cells all shrink from 5 to 3. The scatter result has a negative line and
    // keeps its length.
    if (m.line >= 0 && static_cast<size_t>(m.count) < r.payLine.size()) {
      r.payLine.resize(m.count);
      r.paylineSymbols.resize(m.count);
      if (r.reelIconControllers.size() > static_cast<size_t>(m.count))
        r.reelIconControllers.resize(m.count);
    }
  }
  totalWonCoin = win;
  // The run after this spin goes into the same write as the spin's credit.
  if (isFreeSpinEnabled) SaveRun(totalFreeSpinEarnedGCValue + win);
  payout_.HandOver(win, win);
  CheckFor5OfKind();
}

// First of three chained stages: this one passes CheckForWins as its callback, which in turn
// passes AnimateSymbol, so the symbols animate only after the earlier stages have let them.
void GKSlotsGame::CheckFor5OfKind() {
  Themes::ThemePayout::CheckFor5OfKind(MathResults(), ToInt(Code::WILD),
                                       [this] { CheckForWins(); });
}

void GKSlotsGame::CheckForWins() {
  Themes::ThemePayout::CheckForWins(totalWonCoin, [this] { AnimateSymbol(); });
}

// ---------------------------------------------------------------------------------------------
// Scatters and the unlock

void GKSlotsGame::AnimateScatterOnReelStop(
    const std::vector<SlotEngine::ReelIconController*>& cells) {
  for (SlotEngine::ReelIconController* cell : cells) {
    if (cell && cell->reelAnimator) cell->reelAnimator->AnimateScatterSymbol();
  }
}

// Reads currentIcons, so it is meant for after a spin has landed.
void GKSlotsGame::LookForScatterSymbols() {
  // The presentation can reach OnScatterFoundDuringBaseGame by its own callback. Cancelling its
  // pending unlock first keeps the same scatters from unlocking two runs.
  if (present) present->CancelScatterUnlock();
  const int scatters = evaluator_->CountScatters(MathGrid(currentIcons));
  if (!Game::Math::SpinEvaluator::UnlocksFreeSpins(scatters)) return;
  SlotEngine::ThemeAudio::PlayOneShot("Scatter Sound source", "Scatter Win", "", 0.5f);
  OnScatterFoundDuringBaseGame();
}

void GKSlotsGame::OnScatterFoundDuringBaseGame() {
  // Announces the end of auto spin before the unlock, and only if it was on.
  if (isOnAutoSpinMode) OnAutoSpinCompleted.Raise();
  OnFreeSpinUnlocked();
}

// Sets up a fresh run. It serves both the scatter unlock in the base game and ResumeRun when there
// is no saved state it can use.
void GKSlotsGame::OnFreeSpinUnlocked() {
  baseSlotcheatMode = false;
  freeSpinData.ResetData();
  if (auto* panel = Panel()) panel->UpdateLeftFreeSpinCount(freeSpinData.freeSpinLeft());
  BaseSlotGame::OnFreeSpinUnlocked();
  // Takes the wild values back to the symbol table's, so multipliers from an earlier run do not
  // carry over.
  runWilds_.Reset(symbols_);
  // Saved after the reset and before the intro popup opens, so a run interrupted during the popup
  // can still be resumed, with its total at 0.
  SaveRun(0);
  SetUpReels(GetReelSetupData(grillKingGameData.freeSpinReelSetupData));
  extraStrips_ = GetReelSetupDataForExtraReel(grillKingGameData.freeSpinExtraReelData);
  // Held back until the start popup closes. Up to then isFreeSpinEnabled stays as it was, and the
  // extra reel keeps waiting for the strips drawn above.
  auto started = [this] {
    if (freeSpinSlot) freeSpinSlot->SetActive(true);
    if (freeSpinController) {
      freeSpinController->SetupReels(extraStrips_);
      freeSpinController->SetInitialIcons();
    }
    isFreeSpinEnabled = true;
    Invoke(kStartSpin, kFirstFreeSpinDelay, [this] { StartSpin(); });
  };
  if (auto* popups = GrillKingPopUpHandler::Instance()) {
    popups->OpenPopup(GrillKingPopUpType::FreeSpinStart, started, -1);
  } else {
    // With no popup handler nothing would ever call back, so the run starts at once.
    started();
  }
  SlotEngine::ThemeAudio::Stop(kBgMusic);
  SlotEngine::ThemeAudio::PlayOneShot(kUiSound, "Free Spin Intro");
  SlotEngine::ThemeAudio::Play(kBgMusic, "Free spin BG music", "", 5);
}

// ---------------------------------------------------------------------------------------------
// Free spins: the extra reel's outcome

void GKSlotsGame::OnExtraReelSpinComplete(const SlotGrid& icons) {
  // The first row's cell decides the outcome; an empty result counts as Code::none.
  const int32_t code = !icons.empty() && !icons[0].empty() ? icons[0][0].code : ToInt(Code::none);
  if (!mainGridReported_) {
    // The main grid is still turning (a long anticipation): pay it once it has reported.
    pendingOutcome_ = code;
    return;
  }
  HandleExtraReelOutcome(code);
}

// Applies the extra reel's symbol to the run, then leads on to the evaluation of the landed grid.
// A blank and the fries go to OnWildConvertComplete, a new ingredient takes the way through
// OnNewIngredianAdded.
void GKSlotsGame::HandleExtraReelOutcome(int32_t code) {
  // A separate copy of the grid is handed to the burger's rules; the wild values it ends up with
  // are written back to currentIcons in OnWildConvertComplete.
  pendingGrid_ = MathGrid(currentIcons);
  outcome_ = freeSpinData.Burger().OnExtraReelSpinComplete(code, runWilds_, *pendingGrid_);
  ShowJackpotLable();
  using Kind = Game::Math::BurgerFeature::OutcomeKind;
  FreeSpinHandler* handler = FreeSpinHandler::Instance();
  switch (outcome_.kind) {
    case Kind::Blank:
      OnWildConvertComplete(0);
      break;
    case Kind::JackpotFries:
      SlotServices::UpdateAchievement("Jackpot_Hunter", 1);
      // The evaluation waits for the collect animation's callback. An inactive or absent handler
      // has no animation to wait for, so the grid is evaluated directly.
      if (handler && handler->IsActiveAndEnabled()) {
        handler->CollectJackpotFries([this] { OnWildConvertComplete(0); });
      } else {
        OnWildConvertComplete(0);
      }
      break;
    case Kind::NewIngredient: {
      engine::Image* slot = freeSpinData.SetSprite(
          grillKingGameData.ingridiantsData.SpriteOf(static_cast<Code>(code)),
          static_cast<Code>(code));
      if (handler) handler->SetNextIngredient(slot, false);
      // Added before FadeIcons is called, so that the collected event cannot be raised while
      // nobody listens.
      FreeSpinHandler::OnNewIngredientCollected.Add(this, &GKSlotsGame::OnNewIngredianAdded);
      ingredientSubscribed_ = true;
      // The extra reel's cell plays the collect sequence; its end raises the collected event.
      const bool collects = handler && handler->IsActiveAndEnabled() && extraReelController &&
                            extraReelController->reelIcons.size() > 2 &&
                            extraReelController->reelIcons[2]->data.code == code;
      if (extraReelController) extraReelController->FadeIcons(code);
      // If no cell will play the sequence, no event is to be expected, so the handler is called by
      // hand; it then removes its own subscription.
      if (!collects) OnNewIngredianAdded(code);
      break;
    }
  }
}

// Unsubscribes before anything else, so one ingredient is handled once. Without a reward at this
// count, the collected symbol just gets wild value 1; a reward with extra spins goes through its
// popup first.
void GKSlotsGame::OnNewIngredianAdded(int32_t code) {
  if (ingredientSubscribed_) {
    FreeSpinHandler::OnNewIngredientCollected.Remove(this, &GKSlotsGame::OnNewIngredianAdded);
    ingredientSubscribed_ = false;
  }
  const Game::Math::CollectBurgerItemRewardData* reward = freeSpinData.GetReward();
  if (!reward) {
    IncreaseWildMultiplier(1, code);
  } else if (reward->rewardFreeSpinIncreament > 0) {
    FreeSpinRecieved(*reward, code);
  }
}

// Shows a reward of extra spins and holds back the reel changes and the evaluation until its popup
// closes.
void GKSlotsGame::FreeSpinRecieved(const Game::Math::CollectBurgerItemRewardData& reward,
                                   int32_t code) {
  // The run's rules added the spins with the outcome; the popup shows them.
  SlotEngine::ThemeAudio::PlayOneShot(kUiSound, "Additional Free Spin Banner Open");
  SlotEngine::ThemeAudio::PlayOneShot(kExtraReelSound, "Extra Free Spin Trail", "", 2);
  const int32_t wildX = reward.wildX;
  // The reward's wild value picks the popup: 5 gives FreeSpinIncreament2, 2 gives
  // FreeSpinIncreament1, and any other value FreeSpinIncreament0.
  const GrillKingPopUpType type = wildX == 5   ? GrillKingPopUpType::FreeSpinIncreament2
                                  : wildX == 2 ? GrillKingPopUpType::FreeSpinIncreament1
                                               : GrillKingPopUpType::FreeSpinIncreament0;
  auto* popups = GrillKingPopUpHandler::Instance();
  GKSpinPopUpBase* popup = popups ? popups->Find(type) : nullptr;
  // False also when the popup is not found, in which case the game updates the counter itself.
  const bool popupCounts = popup && popup->CountsFreeSpins();
  auto closed = [this, wildX, code, popupCounts] {
    // The x5 popup leaves the counter and the banner to the game.
    if (!popupCounts) SetFreeSpinCountUI();
    if (controller) {
      // The collected symbol's own value is set first, so that its 1 does not overwrite the
      // reward's wild value set by the next call.
      controller->ChangeWildX(1, code);
      if (wildX > 1) controller->ChangeWildX(wildX, -1);
      ShowWildValues();
    }
    OnWildConvertComplete(wildX > 1 ? 1 : outcome_.wildConvertDelay);
  };
  if (popups) {
    popups->OpenPopup(type, closed, -1);
  } else {
    closed();
  }
}

// With a code of -1 no single symbol is meant: the values are then shown on the reels at once and
// the evaluation waits one fixed step. With a symbol's code, the wait comes from the outcome.
void GKSlotsGame::IncreaseWildMultiplier(int32_t x, int32_t code) {
  engine::Log::Info("Increase Wild Multiplier");
  if (controller) controller->ChangeWildX(x, code);
  if (code == -1) ShowWildValues();
  OnWildConvertComplete(code == -1 ? 1 : outcome_.wildConvertDelay);
}

// Cells whose animator is missing or of another type are passed over, since the cast gives null
// for them.
void GKSlotsGame::ShowWildValues() const {
  if (!controller) return;
  for (SlotEngine::SlotReelController* reel : controller->reels) {
    for (SlotEngine::ReelIconController* cell : reel->reelIcons) {
      if (auto* animator = dynamic_cast<GKReelAnimator*>(cell->reelAnimator))
        animator->ShowWildValue();
    }
  }
}

// Last stop before a free spin is paid. The delay counts in half seconds: t = 1 waits 0.5 s and t
// = 3 waits 1.5 s, while 0 or less evaluates within this call.
void GKSlotsGame::OnWildConvertComplete(int32_t t) {
  auto evaluate = [this] {
    // Copies the wild values into the landed cells, so that evaluation and presentation see what
    // the outcome changed. It is skipped if the row counts differ, and columns are limited to what
    // both grids have.
    if (pendingGrid_ && pendingGrid_->Rows() == static_cast<int>(currentIcons.size())) {
      for (int r = 0; r < pendingGrid_->Rows(); ++r) {
        for (int c = 0; c < pendingGrid_->Reels() && c < static_cast<int>(currentIcons[r].size());
             ++c) {
          currentIcons[r][c].isWild = pendingGrid_->At(r, c).isWild;
        }
      }
    }
    // Used up here, so a later evaluation does not apply this spin's wild values again.
    pendingGrid_.reset();
    CalCulateBaseSpinResult(currentIcons);
  };
  if (t <= 0) {
    evaluate();
  } else {
    Invoke("OnWildConvertComplete", t * 0.5, evaluate);
  }
}

void GKSlotsGame::ShowJackpotLable() {
  FreeSpinHandler* handler = FreeSpinHandler::Instance();
  if (!handler || !handler->jackpotBurgerLable) return;
  handler->jackpotBurgerLable->SetActive(freeSpinData.Burger().JackpotStillPossible());
}

// Plays a banner only for wild values 5 and 2; with any other value the counter is updated and no
// banner is started.
void GKSlotsGame::SetFreeSpinCountUI() {
  freeSpinData.SetFreeSpinUI();
  if (auto* panel = Panel()) panel->UpdateLeftFreeSpinCount(freeSpinData.freeSpinLeft());
  if (freeSpinData.current_WildX() == 5) {
    freeSpinData.PlayBanner("free-spins-with-wild-x5");
  } else if (freeSpinData.current_WildX() == 2) {
    freeSpinData.PlayBanner("free-spins-with-wild-x2");
  }
}

// ---------------------------------------------------------------------------------------------
// End of a run

void GKSlotsGame::OnFreeSpinFinished() {
  // Ends the run in one of two ways: a complete burger pays the jackpot and opens its own popup,
  // anything else goes to the plain end popup. The controls stay disabled until BackToBaseSpin
  // turns them on again.
  if (auto* panel = Panel()) panel->DisableAllControlls();
  FreeSpinHandler* handler = FreeSpinHandler::Instance();
  auto* popups = GrillKingPopUpHandler::Instance();
  if (freeSpinData.Burger().IsBurgerComplete()) {
    const int64_t jackpot = freeSpinData.Burger().JackpotWon();
    // Added before the popup opens, so the popup shows the whole run: 1,200 from spins and a
    // jackpot of 5,000 read as 6,200.
    totalFreeSpinEarnedGCValue += jackpot;
    UpdateUserCoins(jackpot, true, true);
    payout_.EndRun();  // written with the jackpot's credit
    payout_.CreditJackpot(jackpot);
    OnEarnedGC.Raise(totalFreeSpinEarnedGCValue);
    freeSpinData.CoverBurgerWithTopBun(true, [handler](engine::Image* bun) {
      if (!handler) return;
      handler->SetNextIngredient(bun, true);
      handler->AnimateIngredient();
    });
    Invoke("HighlightIngredient", 1.0, [this] { freeSpinData.HighlightIngredient(); });
    if (popups) {
      popups->OpenPopup(
          GrillKingPopUpType::JackpotWon, [this] { BackToBaseSpin(); }, totalFreeSpinEarnedGCValue);
    }
    SlotEngine::ThemeAudio::PlayOneShot(kUiSound, "Free Spin End");
    SlotEngine::ThemeAudio::Stop(kBgMusic);
    CloseFreeSpin();
    // Normally the popup's closing leads back to the base game; without a popup handler this call
    // has to do it.
    if (!popups) BackToBaseSpin();
    return;
  }
  payout_.EndRun();
  freeSpinData.CoverBurgerWithTopBun(false, [handler](engine::Image* bun) {
    if (!handler) return;
    handler->SetNextIngredient(bun, true);
    // The inner callback runs when the animation ends, so it holds a Ptr and tests it before use.
    engine::Ptr<FreeSpinHandler> h(handler);
    handler->AnimateIngredient([h] {
      if (h) h->AnimateBurgerStack();
    });
  });
  ShowFreeSpinEndedPopUp();
}

// Takes a snapshot of what RestoreRun and ResumeRun need. The total is a parameter because a
// winning spin saves a sum that the field does not hold yet.
GKRunState GKSlotsGame::RunState(int64_t total) const {
  GKRunState state;
  state.freeSpinLeft = freeSpinData.freeSpinLeft();
  state.itemscollected = freeSpinData.itemscollected();
  state.isJackpotFriesAvailable = freeSpinData.isJackpotFriesAvailable();
  state.current_WildX = freeSpinData.current_WildX();
  state.totalFreeSpinEarnedGC = total;
  return state;
}

// Called at the unlock with 0, after a lost free spin with the unchanged total, and after a won
// one with the win added.
void GKSlotsGame::SaveRun(int64_t total) const {
  payout_.SaveRun(RunState(total).ToJsonText());
}

// Rebuilds a run from its saved text. The order is bet, run data, strips, view, and then the next
// spin or the end of the run.
void GKSlotsGame::ResumeRun(const Modules::User::FreeSpinRun& run) {
  // The bet comes first because the draw for the extra reel's strip, further down, depends on it.
  ResumeRunAtBet(run.bet);
  if (auto* panel = Panel()) panel->UpdateUI();
  std::optional<GKRunState> state;
  // An empty state is no error: it simply leads to a fresh start below. Only text that does not
  // parse is logged.
  if (!run.state.empty()) {
    state = GKRunState::FromJsonText(run.state);
    if (!state) engine::Log::Error("GrillKing: the saved free-spin run does not read");
  }
  baseSlotcheatMode = false;
  if (state) {
    // The run data and the wild values are cleared first, so that the saved items are applied to a
    // fresh run.
    freeSpinData.ResetData();
    runWilds_.Reset(symbols_);
    if (!RestoreRun(*state)) {
      engine::Log::Error("GrillKing: the saved free-spin run is not one a run could reach");
      // Sends a refused state down the same path as a missing one. OnFreeSpinUnlocked resets the
      // data again, so nothing from the failed attempt remains.
      state.reset();
    }
  }
  if (!state) {
    // Not begun (or not readable): the run starts as the unlock starts it.
    engine::Log::Info("GrillKing: the free-spin run starts again from its unlock");
    OnFreeSpinUnlocked();
    return;
  }
  engine::Log::Info("GrillKing: free-spin run resumed with " + std::to_string(state->freeSpinLeft) +
                    " spins left");
  BaseSlotGame::OnFreeSpinUnlocked();
  totalFreeSpinEarnedGCValue = state->totalFreeSpinEarnedGC;
  SetUpReels(GetReelSetupData(grillKingGameData.freeSpinReelSetupData));
  extraStrips_ = GetReelSetupDataForExtraReel(grillKingGameData.freeSpinExtraReelData);
  isFreeSpinEnabled = true;  // before the extra reel's cells are placed: they show faded then
  if (freeSpinSlot) freeSpinSlot->SetActive(true);
  ShowRestoredRun();
  SlotEngine::ThemeAudio::Stop(kBgMusic);
  SlotEngine::ThemeAudio::Play(kBgMusic, "Free spin BG music");
  // The interrupted spin still counts among those left, because the count is saved only when a
  // spin is evaluated. Saved with 7 left and cut short in the next spin, the run resumes at 7, and
  // StartSpin then uses up that same spin.
  if (freeSpinData.freeSpinLeft() > 0) {
    // The spin a kill cut short after its stops were drawn plays again on them.
    if (!run.drawn.empty()) {
      std::optional<GKDrawnSpin> drawn = GKDrawnSpin::FromJsonText(run.drawn);
      if (drawn && Fits(*drawn)) {
        // Only stops that pass Fits are kept for StartSpin; otherwise replay_ stays empty and the
        // spin draws new ones.
        replay_ = std::move(drawn);
      } else {
        engine::Log::Error("GrillKing: the free spin's saved stops do not fit; it draws anew");
      }
    }
    Invoke(kStartSpin, kFirstFreeSpinDelay, [this] { StartSpin(); });
    return;
  }
  // Its last spin was paid: the end follows once the burger has come into view.
  Invoke("EndResumedRun", kFirstFreeSpinDelay, [this] {
    // Ends the run with the same two steps that Calculatepayout takes after a losing last spin.
    isFreeSpinEnabled = false;
    OnFreeSpinFinished();
  });
}

// Expects freshly reset run data and wild values, as ResumeRun prepares them. Returns false if the
// burger refuses the saved combination.
bool GKSlotsGame::RestoreRun(const GKRunState& state) {
  Game::Math::BurgerFeature& burger = freeSpinData.Burger();
  if (!burger.Restore(state.itemscollected, state.freeSpinLeft, state.isJackpotFriesAvailable,
                      runWilds_)) {
    return false;
  }
  // Restore is not given the wild value, so it is set separately, and only after the rest has been
  // accepted.
  burger.current_WildX = state.current_WildX;
  return true;
}

// Tells whether saved stops can be placed on the present reels. It has to run after RestoreRun,
// because the permitted wild values include those of the restored run.
bool GKSlotsGame::Fits(const GKDrawnSpin& drawn) const {
  if (!controller || !freeSpinController) return false;
  // Sizes are compared before any cell is read: rows against the cells per reel, columns against
  // the number of reels, and the extra list against the extra reel's cells.
  if (static_cast<int32_t>(drawn.codes.size()) != controller->iconCount ||
      drawn.codes.front().size() != controller->reels.size() ||
      static_cast<int32_t>(drawn.extra.size()) != freeSpinController->iconCount) {
    engine::Log::Error("GrillKing: the saved stops are not the reels' size");
    return false;
  }
  auto known = [this](int32_t code) {
    // The range is tested before the cast, so a number outside the symbol codes never reaches the
    // table lookup.
    return code >= 0 && code <= Game::Math::kMaxSymbolCode &&
           grillKingGameData.codeVsNameData.Contains(static_cast<Code>(code));
  };
  for (size_t r = 0; r < drawn.codes.size(); ++r) {
    for (size_t c = 0; c < drawn.codes[r].size(); ++c) {
      const int32_t code = drawn.codes[r][c];
      // If the table gives a symbol 1 and the run has raised it to 5, a saved value of 0, 1 or 5
      // is accepted and 2 is refused.
      const int32_t wild = drawn.wilds[r][c];
      // A cell carries its strip position's wild value, the symbol's own, or none (replaced).
      if (!known(code) ||
          (wild != 0 && wild != runWilds_.Of(code) && wild != symbols_.WildValue(code))) {
        engine::Log::Error("GrillKing: the saved stops hold a cell no strip gives");
        return false;
      }
    }
  }
  for (int32_t code : drawn.extra) {
    if (!known(code)) {
      engine::Log::Error("GrillKing: the saved extra reel holds an unknown symbol");
      return false;
    }
  }
  return true;
}

// Brings the view in line with run data that is already restored; it changes no counts or totals.
void GKSlotsGame::ShowRestoredRun() {
  const Game::Math::BurgerFeature& burger = freeSpinData.Burger();
  const std::vector<int32_t> items = freeSpinData.itemscollected();
  for (size_t k = 0; k < items.size(); ++k) {
    const auto code = static_cast<Code>(items[k]);
    // Positions are shifted by one: the first collected item goes to index 1, and index 0 is left
    // as it is.
    freeSpinData.SetSpriteAt(k + 1, grillKingGameData.ingridiantsData.SpriteOf(code), code);
  }
  if (FreeSpinHandler* handler = FreeSpinHandler::Instance())
    handler->ShowCollected(burger.CollectedCount(), burger.isJackpotFriesAvailable);
  ShowJackpotLable();
  // The extra reel shows the collected ingredients faded, as the run left its strip.
  for (auto& reel : extraStrips_) {
    // Has to happen before SetupReels below, which hands these cells to the extra reel.
    for (ReelIconData& cell : reel) cell.fadeIcon = burger.IsCollected(cell.code) ? 1 : 0;
  }
  if (freeSpinController) {
    freeSpinController->SetupReels(extraStrips_);
    freeSpinController->SetInitialIcons();
  }
  // Every fixed strip position carries the run's wild value of its symbol.
  if (controller) {
    for (int32_t code = 0; code <= Game::Math::kMaxSymbolCode; ++code) {
      // Only symbols whose value differs from the table are changed. With 0 in the table and 2 in
      // the run, the positions get 2; where both are equal, the strip is left alone.
      if (runWilds_.Of(code) != symbols_.WildValue(code))
        controller->ChangeWildX(runWilds_.Of(code), code);
    }
    ShowWildValues();
  }
  // The banner names the wild value only once a reward of this run has set it.
  bool rewarded = false;
  for (const auto& reward : burger.Rewards())
    rewarded = rewarded || reward.itemsCollectCount <= burger.CollectedCount();
  if (rewarded) {
    SetFreeSpinCountUI();
  } else {
    freeSpinData.SetFreeSpinUI();
    if (auto* panel = Panel()) panel->UpdateLeftFreeSpinCount(freeSpinData.freeSpinLeft());
  }
  // The win text shows the run's total, as after each of its paid spins.
  if (totalFreeSpinEarnedGCValue > 0) OnEarnedGC.Raise(totalFreeSpinEarnedGCValue);
}

// Marks the popup as showing until BackToBaseSpin clears the flag, either when the popup closes
// or, without a popup handler, at the end of this method.
void GKSlotsGame::ShowFreeSpinEndedPopUp() {
  isShowingPopup = true;
  auto* popups = GrillKingPopUpHandler::Instance();
  if (popups) {
    popups->OpenPopup(
        GrillKingPopUpType::FreeSpinEnd, [this] { BackToBaseSpin(); }, totalFreeSpinEarnedGCValue);
  }
  SlotEngine::ThemeAudio::Stop(kBgMusic);
  SlotEngine::ThemeAudio::PlayOneShot(kUiSound, "Free Spin End");
  SlotEngine::ThemeAudio::Play(kBgMusic, "Basic Reel Bg Music", "", 4);
  CloseFreeSpin();
  if (auto* panel = Panel()) panel->DisableAllControlls();
  if (!popups) BackToBaseSpin();
}

// The unlock put the free-spin strips on the reels, so the base strips are set up again, with a
// new draw of placeholders.
void GKSlotsGame::BackToBaseSpin() {
  isFreeSpinEnabled = false;
  if (freeSpinSlot) freeSpinSlot->SetActive(false);
  const auto strips = GetReelSetupData(grillKingGameData.reelSetupData);
  if (auto* panel = Panel()) panel->EnableAllControlls();
  SetUpReels(strips);
  isShowingPopup = false;
}

// ---------------------------------------------------------------------------------------------
// Win presentation

void GKSlotsGame::UsePresentation(Themes::ThemeWinPresentation* presentation) {
  // Null detaches the presentation: AnimateSymbol then does nothing, and no scatter unlock is
  // cancelled. Otherwise the callbacks below capture this, so the game must stay alive as long as
  // the presentation may call them.
  present = presentation;
  if (!present) return;
  present->game = this;
  present->winSound = {"Reel Sound source", "Win Tune", "", 6.0f, false};
  present->runsWithNoResults = false;
  present->controlsAtEnd = Themes::ThemeWinPresentation::ControlsAtEnd::WhenRunEnds;
  present->endsInRoutine = true;
  present->payLineFound = [this](SlotEngine::ReelIconController* cell, int32_t symbol,
                                 float seconds) {
    OnPayLineFound.Raise(cell, GetSymbolName(static_cast<Code>(symbol)), seconds);
  };
  // Counts on the grid as it is when called, so the presentation gets the latest landed spin and
  // not the one from the time of this setup.
  present->scatterCount = [this] { return evaluator_->CountScatters(MathGrid(currentIcons)); };
  present->freeSpinsLeft = [this] { return freeSpinData.freeSpinLeft(); };
  present->lookForScatterSymbols = [this] { LookForScatterSymbols(); };
  present->onScatterFoundDuringBaseGame = [this] { OnScatterFoundDuringBaseGame(); };
  // The way a run ends after a winning last spin; a losing one calls OnFreeSpinFinished from
  // Calculatepayout.
  present->freeSpinEnded = [this] { OnFreeSpinFinished(); };
}

void GKSlotsGame::AnimateSymbol() {
  // The list is empty after a losing spin, and then there is nothing to animate.
  if (!present || spinResults.empty()) return;
  present->AnimateSymbol(Themes::ThemeWinPresentation::WinsOf(spinResults, Code::SCATTER));
}

// ---------------------------------------------------------------------------------------------
// Bets and the balance rule

bool GKSlotsGame::CyclePayAmount() {
  // The bet methods here all work on the same list of amounts, the theme's playAmountCycle, whose
  // first entry is also the starting bet.
  return CyclePayAmountOver(grillKingGameData.playAmountCycleData.playAmountCycle);
}
int32_t GKSlotsGame::SetMaxPay() {
  return SetMaxPayOver(grillKingGameData.playAmountCycleData.playAmountCycle);
}
bool GKSlotsGame::VerifyPayAmount() {
  return VerifyPayAmountOver(grillKingGameData.playAmountCycleData.playAmountCycle);
}
// The gate at the top of StartSpin: a false result refuses the spin before a bet is charged.
bool GKSlotsGame::ValidateCurrentGC() {
  return ValidateCurrentGCOver(grillKingGameData.playAmountCycleData.playAmountCycle,
                               "GetGC_GrillKing");
}

}  // namespace Game::GK
