/*
 * Runs the slot's play, from the start of a spin to its payout, and the free-spin runs with their
 * saving and resuming. StartSpin begins a spin, OnSpinCompleted receives the grid, the evaluator
 * turns it into results, and the payout leads on to the win presentation. Enough scatters open the
 * unlock popup, then the option choice, then OnFreeSpinUnlocked, which builds the run's strips and
 * schedules its first spin. The run lives in freeSpin, runReplacement_ and isFreeSpinEnabled;
 * SaveRun and SaveDraw write it to the wallet journal, and ResumeRun rebuilds it from there.
 * LoadData must come first, and an empty evaluator_ marks data that did not load.
 */
#include "game/themes/fp/FPSlotGame.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/math/GirlRule.h"
#include "game/services/AnalyticsManager.h"
#include "game/slot_engine/BaseReelAnimator.h"
#include "game/slot_engine/ControlPanelView.h"
#include "game/slot_engine/ReelIconController.h"
#include "game/slot_engine/ScatterSound.h"
#include "game/slot_engine/SlotGameController.h"
#include "game/slot_engine/ThemeAudio.h"
#include "game/slot_engine/data/ThemeSlotRules.h"
#include "game/themes/common/DrawnGrid.h"
#include "game/themes/common/ThemePayout.h"
#include "game/themes/common/ThemeWinPresentation.h"
#include "game/themes/fp/FPRunRecord.h"
#include "game/themes/fp/FeatherAnimationController.h"
#include "game/themes/fp/SelectionPopupManager.h"
#include "game/ui/CurrencyFormatter.h"
#include "game/ui/PopupHandler.h"

namespace Game::FP {

using GlobalConstants::GameResult;
using GlobalConstants::GameStatus;
using GlobalConstants::GameType;
using GlobalConstants::SlotType;
using SlotEngine::ControlPanelView;
using SlotEngine::ReelIconController;
using SlotEngine::ReelIconData;
using SlotEngine::SlotGrid;
using SlotEngine::ThemeAudio;
using SlotEngine::ToInt;

namespace {
constexpr const char* kWinSound = "Win Sound source";
constexpr const char* kBgMusic = "BG music source";
constexpr const char* kReelSound = "Reel Sound source";
constexpr const char* kUISound = "UI sound source";
constexpr const char* kFPSounds = "FP sounds";
constexpr const char* kFPMusic = "FP music";
// These two are timer names. Cancelling by the same name before scheduling leaves one pending spin
// start, not two.
constexpr const char* kStartSpin = "StartSpin";
constexpr const char* kResumeRun = "ResumeRun";
// The grid's shape, used both to compile the paylines and to check a saved draw.
constexpr int kRows = 3;
constexpr int kReels = 5;

// Gives the weight tables the Range member they draw with, backed by the engine's random numbers.
struct EngineRange {
  int Range(int min, int max) { return engine::Random::Range(min, max); }
};

// May be null, so callers test the result.
Managers::AnalyticsManager* Analytics() {
  return Managers::AnalyticsManager::Instance();
}
}  // namespace

// Reads and checks the theme data, and reports failure by its return value instead of an
// exception. BuildSlot calls it before the host is activated, so the later callbacks find the data
// in place.
bool FPSlotGame::LoadData() {
  try {
    fpScriptableMainData = FiestaParadeScriptable::Load();
    symbols_ = fpScriptableMainData.codeVsNameData.ToMathSymbols();
    pays_ = fpScriptableMainData.payTableData.ToMathPayTable();
    // Symbols and pays are made first because the evaluator is constructed from them.
    evaluator_.emplace(fpScriptableMainData.paylineData.Compiled(kRows, kReels), *symbols_, *pays_,
                       SlotEngine::FiestaParadeSlotRules());
    // The converted value is dropped; the call is here so that bad option data fails at loading
    // and not in the middle of a run.
    fpScriptableMainData.freeSpinJackpotInfoScriptable.ToMath();  // checks the option counts
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("FiestaParade data: ") + e.what());
    // The option check above can throw after the evaluator was built, so it is emptied here to
    // keep it a sign of complete data.
    evaluator_.reset();
    return false;
  }
  // An empty bet list leaves the bet as it was.
  if (!fpScriptableMainData.playAmountCycleData.playAmountCycle.empty())
    currentBetAmount = fpScriptableMainData.playAmountCycleData.playAmountCycle.front();
  return true;
}

void FPSlotGame::OnCreate() {
  BaseSlotGame::OnCreate();
  const auto& bets = fpScriptableMainData.playAmountCycleData.playAmountCycle;
  if (!bets.empty()) currentBetAmount = bets.front();
  // An existing presentation on the object is used before a new one is added, so there is just one
  // to configure.
  presentation_ = GetComponent<Themes::ThemeWinPresentation>();
  if (!presentation_) presentation_ = Owner()->AddComponent<Themes::ThemeWinPresentation>();
  ConfigurePresentation();
  // Remembers whether a run was waiting on entry, before ResumeRun or a new unlock can change the
  // answer.
  runOnEntry_ = payout_.PendingRun().has_value();
}

// Ties the shared win presentation to this game. The callbacks read the game's fields when they
// are called, so they see the grid and the spins left at that moment, not those of the set-up.
void FPSlotGame::ConfigurePresentation() {
  Themes::ThemeWinPresentation& p = *presentation_;
  p.game = this;
  p.winSound = {kWinSound, "Payline Win", kFPSounds, 2 * 3.0f, true};
  p.runsWithNoResults = true;
  p.controlsAtEnd = Themes::ThemeWinPresentation::ControlsAtEnd::First;
  p.endsInRoutine = false;
  p.payLineFound = [this](ReelIconController* cell, int32_t code, float seconds) {
    OnPayLineFound.Raise(cell, GetSymbolName(static_cast<FP>(code)), seconds);
  };
  p.scatterCount = [this] {
    // Counts in currentIcons, which OnSpinCompleted sets before any result is presented.
    return ReelIconData::FindSpecificSymbol(currentIcons, ToInt(FP::SCAT));
  };
  p.freeSpinsLeft = [this] { return freeSpin.freeSpinLeft; };
  p.lookForScatterSymbols = [this] { LookForScatterSymbols(); };
  p.onScatterFoundDuringBaseGame = [this] { OnScatterFoundDuringBaseGame(); };
  p.freeSpinEnded = [this] { ShowFreeSpinEndedPopUp(); };
}

void FPSlotGame::OnEnable() {
  BaseSlotGame::OnEnable();
  // The hook is static and captures this object, so it is set on enabling and must be cleared on
  // disabling; otherwise it would still call a game that has gone.
  SlotEngine::SlotGameController::onScatterFound =
      [this](const std::vector<ReelIconController*>& cells) { AnimateScatterOnReelStop(cells); };
}

void FPSlotGame::OnDisable() {
  BaseSlotGame::OnDisable();
  SlotEngine::SlotGameController::onScatterFound = nullptr;
}

// The order matters: the replacement is drawn, the strips are built with it, and only then are the
// first icons set from those strips.
void FPSlotGame::OnStart() {
  SlotEngine::SlotGameController::slotType = SlotType::FiestaParade;
  totalPayLines = static_cast<int32_t>(fpScriptableMainData.paylineData.payLinesList.size());
  const auto& bets = fpScriptableMainData.playAmountCycleData.playAmountCycle;
  if (!bets.empty()) currentBetAmount = bets.front();
  symbolsToReplace = ChooseCodeToReplace();
  SetUpReels(GetReelSetupData(fpScriptableMainData.reelSetupData, symbolsToReplace));
  if (controller) {
    controller->scatterSymbolCode = ToInt(FP::SCAT);
    controller->SetInitialIcons();
  }
  UpdateUserCoins(totalCurrentPlayerCoins, true, false);
  if (auto* a = Analytics()) a->TrackGameReadyEvent(GameType::Slots, SlotType::FiestaParade);
  // On the next frame, once the control panel has set itself up for the base game.
  if (payout_.PendingRun()) Invoke(kResumeRun, 0, [this] { ResumeRun(); });
}

// --- strips and replacement -------------------------------------------------------------

ReelIconData FPSlotGame::IconOf(FP code, bool replaceable, FP original) const {
  // The icon shows and pays as the given code and keeps the original beside it. With placeholder P
  // replaced by A, the code and sprite are A's, OriginalCode is P's and isReplacable is 1.
  const auto& entry = fpScriptableMainData.codeVsNameData.GetData(code);
  ReelIconData icon(ToInt(code), entry.sprite, replaceable, entry.backGroundType);
  icon.isReplacable = replaceable ? 1 : 0;
  icon.OriginalCode = ToInt(original);
  icon.isWild = entry.isWild;
  icon.fadeIcon = -1;
  return icon;
}

std::vector<std::vector<ReelIconData>> FPSlotGame::GetReelSetupData(
    const SlotEngine::FPReelSetupScriptable& strips, const std::map<FP, FP>& replacement) {
  std::vector<std::vector<ReelIconData>> reels;
  // Each strip keeps its length and order. Every occurrence of a placeholder becomes the same
  // symbol, because the map holds one replacement per code.
  for (const auto& reel : strips.reelSetupSymbols) {
    std::vector<ReelIconData> strip;
    strip.reserve(reel.symbols.size());
    for (FP code : reel.symbols) {
      const auto it = replacement.find(code);
      strip.push_back(it != replacement.end() ? IconOf(it->second, true, code)
                                              : IconOf(code, false, code));
    }
    reels.push_back(std::move(strip));
  }
  return reels;
}

// Draws one replacement for each weight table of the base game.
auto FPSlotGame::ChooseCodeToReplace() -> std::map<FP, FP> {
  EngineRange range;
  std::map<FP, FP> map;
  for (const auto& weights : fpScriptableMainData.weightSymbolData) {
    // emplace reports false when the symbol already has an entry, so two tables for one symbol
    // raise an error instead of one silently losing.
    if (!map.emplace(weights.symbol, weights.GetChosenReplacement(range)).second) {
      throw std::invalid_argument("two weight tables replace the same symbol");
    }
  }
  return map;
}

// The data of the run's chosen option. freeSpin must already hold that option; at() throws when
// the index lies outside the list.
const SlotEngine::FPFreeReelSetupVsSymbolWeightData& FPSlotGame::FreeSpinOption() const {
  return fpScriptableMainData.freeReelSetupVsSymbolWeightScriptable.freeReelSetupVsSymbolWeightData
      .at(freeSpin.currentFreespinStack);
}

// A run replaces only its option's own placeholder, so the map has exactly one entry.
auto FPSlotGame::ChooseCodeToReplaceFreeSpin() -> std::map<FP, FP> {
  EngineRange range;
  const auto& weights = FreeSpinOption().weightSymbolsScriptable;
  return {{weights.symbol, weights.GetChosenReplacement(range)}};
}

std::vector<std::vector<ReelIconData>> FPSlotGame::GetFreeSpinReelSetupData() {
  symbolsToReplace = ChooseCodeToReplaceFreeSpin();
  // Kept apart from symbolsToReplace, which StartSpin draws again at each spin. This is the symbol
  // the strips really carry, and the one SaveRun writes.
  runReplacement_ = ToInt(symbolsToReplace.begin()->second);
  return GetReelSetupData(FreeSpinOption().reelSetupScriptable, symbolsToReplace);
}

// --- spin -------------------------------------------------------------------------------

void FPSlotGame::StartSpin() {
  ThemeAudio::FadeOutAudioSourceVolume(kWinSound, 0);
  // In a base spin the first test fails and the run's state is not touched. In a run,
  // StartFreeSpin takes the spin, and its refusal means that the run is over.
  if (isFreeSpinEnabled && !freeSpin.StartFreeSpin()) {
    engine::Log::Info("Free spin cap reached");
    EndFreeSpins();
    return;
  }
  // A refused spin returns before the reels are touched, a bet is charged or anything is tracked.
  if (!ValidateCurrentGC()) {
    payout_.RefuseSpin();
    return;
  }
  // Drawn as at every spin start; the strips keep the replacement of their last build.
  symbolsToReplace = ChooseCodeToReplace();
  if (controller) controller->ReplaceReelIcons({});
  if (baseSlotcheatMode) AssignCheatSymbols();
  // Forces the reels to the stops saved before the run was left. ResumeRun has set this, and it
  // comes after the cheat grid, so it would have the last word.
  if (replayDraw_ && isFreeSpinEnabled && controller) controller->SetResultData(*replayDraw_);
  // Cleared whether used or not, so a saved draw can serve one spin at most.
  replayDraw_.reset();
  if (isFreeSpinEnabled) {
    if (auto* panel = ControlPanelView::Instance())
      panel->UpdateLeftFreeSpinCount(freeSpin.freeSpinLeft);
  } else {
    // Only base spins are charged; a free spin updates the count of spins left instead.
    payout_.ChargeBet();
  }
  BaseSlotGame::StartSpin();
  // The draw exists only after the base class has started the spin. The run's state is not saved
  // here, so the journal pairs the state before this spin with its stops.
  if (isFreeSpinEnabled) SaveDraw();
  payout_.Track(GameStatus::started, GameResult::none);
  payout_.CheckforMaxBetAchievment(fpScriptableMainData.playAmountCycleData.playAmountCycle);
}

// A base spin is evaluated at once and its scatters are looked at afterwards. In a run the
// scatters come first, and LookForScatterSymbols then leads back to the evaluation, directly or
// after the retrigger popup.
void FPSlotGame::OnSpinCompleted(const SlotGrid& grid) {
  SlotEngine::ScatterSound::ResetScatterSound();
  paylineEnums.clear();
  for (const auto& row : grid) {
    SlotEngine::PaylineEnum<FP> codes;
    for (const auto& cell : row) codes.payLine.push_back(static_cast<FP>(cell.code));
    paylineEnums.push_back(std::move(codes));
  }
  // Stored before the branches because the scatter search and the delayed evaluation read it
  // instead of the argument.
  currentIcons = grid;
  if (isFreeSpinEnabled) {
    LookForScatterSymbols();
  } else {
    CalCulateBaseSpinResult(grid);
  }
}

void FPSlotGame::CalCulateBaseSpinResult(const SlotGrid& grid) {
  spinResults.clear();
  scatterResult.reset();
  // The evaluator writes into a buffer of fixed size, which is then cut to the n results found.
  // Without an evaluator n stays 0 and the spin counts as lost.
  mathResults_.assign(Game::Math::SpinEvaluator::kMaxResults, {});
  int n = 0;
  if (evaluator_) {
    const Game::Math::Grid mathGrid = SlotEngine::PaylinesScriptable::ToGrid(grid);
    n = evaluator_->CalCulateBaseSpinResult(
        mathGrid, isFreeSpinEnabled,
        std::span<Game::Math::LineResult, Game::Math::SpinEvaluator::kMaxResults>(
            mathResults_.data(), Game::Math::SpinEvaluator::kMaxResults));
  }
  mathResults_.resize(n);
  // Converted one for one, so result i in both lists is the same win. Calculatepayout and the girl
  // animation depend on this matching order.
  for (const auto& r : mathResults_) spinResults.push_back(Result::FromMath(r));
  const std::vector<FP> ignore{FP::SCAT};
  // Scatters are left out because they do not follow a payline; the loop below finds their cells
  // by code across the grid.
  AssignReelIconControllers(spinResults, ignore);
  for (auto& r : spinResults) {
    if (r.symbolCode != FP::SCAT) continue;
    if (controller) r.reelIconControllers = controller->GetSpecificIcons(ToInt(FP::SCAT));
    // A copy taken before Calculatepayout, so what is later written into spinResults does not
    // reach it.
    scatterResult = r;
  }
  Calculatepayout();
  BaseSlotGame::OnSpinCompleted(grid);
  OnResultFetched(static_cast<int32_t>(spinResults.size()));
}

// Prices the results, passes the win on and starts the presentation. The total is reset first, so
// a spin without results leaves it at 0.
void FPSlotGame::Calculatepayout() {
  totalWonCoin = 0;
  // No presentation follows a spin without results, so its duties are done here: the scatter check
  // in the base game, and saving the run and ending it after its last spin.
  if (spinResults.empty()) {
    if (!isFreeSpinEnabled) {
      LookForScatterSymbols();
    } else {
      SaveRun();
      if (freeSpin.IsFinished()) EndFreeSpins();
    }
    payout_.Track(GameStatus::finished, GameResult::lost);
    return;
  }
  if (evaluator_) totalWonCoin = evaluator_->Calculatepayout(mathResults_, SpinBetAmount());
  // Carry the payout (and a wild-line upgrade's new code and shorter line) into the results.
  for (size_t i = 0; i < spinResults.size() && i < mathResults_.size(); ++i) {
    const auto& m = mathResults_[i];
    Result& r = spinResults[i];
    r.symbolCode = static_cast<FP>(m.symbolCode);
    r.payoutX = m.payoutX;
    r.wildX = m.wildX;
    r.earnedGD = m.earnedGD;
    const auto count = static_cast<size_t>(m.count);
    // A shortened line drops cells from its end: one that held five and now counts 3 keeps the
    // first three. The size test means that a list is cut but never padded.
    if (r.payLine.size() > count) r.payLine.resize(count);
    if (r.paylineSymbols.size() > count) r.paylineSymbols.resize(count);
    // The scatter's cells come from the whole grid and not from a line, so they are not cut to the
    // count.
    if (r.symbolCode != FP::SCAT && r.reelIconControllers.size() > count)
      r.reelIconControllers.resize(count);
  }
  if (isFreeSpinEnabled) {
    // The run's multiplier applies to what the balance gains; the run keeps its own total.
    const int64_t spinWin = freeSpin.AddSpinWin(totalWonCoin);
    // Saved after the win was added and before it is handed over, so the journal's total already
    // includes this spin.
    SaveRun();
    payout_.HandOver(totalWonCoin, spinWin, freeSpin.totalFreeSpinEarnedGC);
  } else {
    payout_.HandOver(totalWonCoin, totalWonCoin);
  }
  // Starts a chain of callbacks: the five-of-a-kind check, then the win check, then AnimateSymbol,
  // each passed on as the next step.
  CheckFor5OfKind();
}

void FPSlotGame::CheckFor5OfKind() {
  Themes::ThemePayout::CheckFor5OfKind(mathResults_, ToInt(FP::WILD), [this] { CheckForWins(); });
}

void FPSlotGame::CheckForWins() {
  Themes::ThemePayout::CheckForWins(totalWonCoin, [this] { AnimateSymbol(); });
}

// --- win presentation ---------------------------------------------------------------------

void FPSlotGame::AnimateSymbol() {
  // Has to come first: it blanks the cells covered by a girl animation, and the loop below copies
  // the cell lists.
  CheckForFullGirlAnimation();
  std::vector<Themes::ThemeWinPresentation::Win> wins;
  for (const Result& r : spinResults) {
    // Cells and symbols are filled side by side, so position i in both is the same cell. A cell
    // beyond the recorded line symbols falls back to the win's own code.
    Themes::ThemeWinPresentation::Win w;
    w.cells = r.reelIconControllers;
    w.isScatter = r.symbolCode == FP::SCAT;
    for (size_t i = 0; i < w.cells.size(); ++i) {
      // The scatter's cells are all scatters; a line's cell shows its line symbol.
      w.symbols.push_back(w.isScatter || i >= r.paylineSymbols.size()
                              ? ToInt(w.isScatter ? FP::SCAT : r.symbolCode)
                              : ToInt(r.paylineSymbols[i]));
    }
    wins.push_back(std::move(w));
  }
  presentation_->AnimateSymbol(std::move(wins));
}

void FPSlotGame::CheckForFullGirlAnimation() {
  if (mathResults_.empty() || !controller) return;
  const Game::Math::GirlRule rule(ToInt(FP::PIC1), ToInt(FP::PIC2));
  // One bit mask per result, filled by the rule: bit i stands for the cell at position i of that
  // win.
  std::vector<uint32_t> removed(mathResults_.size(), 0);
  std::array<Game::Math::GirlAnimation, Game::Math::GirlRule::kMaxAnimations> out{};
  const int n = rule.CheckForFullGirlAnimation(mathResults_, removed, out);
  for (size_t k = 0; k < spinResults.size() && k < removed.size(); ++k) {
    auto& cells = spinResults[k].reelIconControllers;
    for (size_t i = 0; i < cells.size(); ++i) {
      // A mask of 5 (binary 101) blanks cells 0 and 2. They are set to null and not erased, so the
      // others keep their positions.
      if (removed[k] & (1u << i)) cells[i] = nullptr;
    }
  }
  // Only the first n entries of out were filled by the rule.
  for (int i = 0; i < n; ++i) {
    const auto& a = out[i];
    ReelIconController* cell = controller->GetReelIconController(a.row, a.reel);
    if (cell && cell->reelAnimator) {
      cell->reelAnimator->PlayFullGirlAnim(static_cast<int32_t>(a.girl),
                                           static_cast<int32_t>(a.type), a.order);
    }
  }
}

FPSlotGame::FPName FPSlotGame::GetSymbolName(FP code) const {
  return fpScriptableMainData.codeVsNameData.GetData(code).symbolName;
}

void FPSlotGame::AnimateScatterOnReelStop(const std::vector<ReelIconController*>& cells) {
  for (ReelIconController* cell : cells) {
    if (cell && cell->reelAnimator) cell->reelAnimator->AnimateScatterSymbol();
  }
}

// --- scatters and the free-spin unlock ----------------------------------------------------

void FPSlotGame::LookForScatterSymbols() {
  // Drops an unlock the presentation may still have waiting, so the same scatters do not open it
  // twice.
  presentation_->CancelScatterUnlock();
  const int32_t scatters = ReelIconData::FindSpecificSymbol(currentIcons, ToInt(FP::SCAT));
  const bool unlocks = Game::Math::SpinEvaluator::UnlocksFreeSpins(scatters);
  // Enough scatters extend a run or unlock one in the base game. Without them a run goes on to its
  // evaluation, while in the base game nothing is left to do.
  if (unlocks && isFreeSpinEnabled) {
    FreeSpinRecieved();
  } else if (unlocks) {
    OnScatterFoundDuringBaseGame();
  } else if (isFreeSpinEnabled) {
    CalCulateBaseSpinResult(currentIcons);
  }
}

void FPSlotGame::OnScatterFoundDuringBaseGame() {
  // Autoplay is ended before the popup opens, because the choice that follows needs the player.
  if (isOnAutoSpinMode) OnAutoSpinCompleted.Raise();
  ShowFreeSpinUnlockedPopUP();
}

// The first step of an unlock, used for a fresh one and for an owed one. No run state is saved
// until an option is chosen, so a run left here starts again from this popup.
void FPSlotGame::ShowFreeSpinUnlockedPopUP() {
  ThemeAudio::Stop(kReelSound);
  ThemeAudio::Stop(kBgMusic);
  ThemeAudio::PlayOneShot(kUISound, "Free Spin Intro", kFPSounds);
  ThemeAudio::Play(kBgMusic, "FP FreeSpinMusic Loop", kFPMusic, 3);
  if (freeSpinUnlockedPopUp) {
    freeSpinUnlockedPopUp->Show([this] { ShowSelectionPopUp(); }, 0);
  } else {
    ShowSelectionPopUp();
  }
}

void FPSlotGame::ShowSelectionPopUp() {
  ThemeAudio::Play(kBgMusic, "Free Spin Selection", kFPSounds);
  if (selectionPopup) {
    selectionPopup->ShowPopup([this](int32_t index) { OnFreeSpinUnlocked(index); });
  } else {
    // Without a choice popup the first option is taken, so the run still begins.
    OnFreeSpinUnlocked(0);
  }
}

// Turns the chosen option into a running free-spin game. The steps build on each other: the state
// fixes the option, the option gives the strips, and building them sets the replacement that
// SaveRun stores.
void FPSlotGame::OnFreeSpinUnlocked(int32_t index) {
  if (featherAnimationController) featherAnimationController->PlayAnimation();
  ThemeAudio::Play(kBgMusic, "FP FreeSpinMusic Loop", kFPMusic);
  try {
    freeSpin.OnFreeSpinUnlocked(index, fpScriptableMainData.freeSpinJackpotInfoScriptable.ToMath());
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("FiestaParade option: ") + e.what());
    return;
  }
  // The developer grid must not decide a run's spins; the end of the run does not switch it on
  // again.
  baseSlotcheatMode = false;
  SetUpReels(GetFreeSpinReelSetupData());
  UpdateAllWinsText(index);
  BeginRun();
  SaveRun();
  engine::Log::Info("Free Spin Triggered...");
  // A spin start already waiting is cancelled first, so the run begins with a single spin.
  CancelInvoke(kStartSpin);
  Invoke(kStartSpin, 2.0, [this] { StartSpin(); });
}

// The part shared by a new run and a resumed one. freeSpin must be filled in before the call,
// because the panel shows its remaining spins.
void FPSlotGame::BeginRun() {
  if (freeSpinAllWinsUI) freeSpinAllWinsUI->SetActive(true);
  BaseSlotGame::OnFreeSpinUnlocked();
  isFreeSpinEnabled = true;
  if (auto* panel = ControlPanelView::Instance())
    panel->UpdateLeftFreeSpinCount(freeSpin.freeSpinLeft);
}

void FPSlotGame::SaveRun() {
  FPRunRecord record{freeSpin, runReplacement_};
  // During a retrigger the live state receives its extra spins only after the evaluation that
  // saves here. Adding them to the record's copy keeps them if the run is left in between.
  if (retriggering_) record.state.FreeSpinRecieved();
  payout_.SaveRun(record.ToText());
}

void FPSlotGame::SaveDraw() {
  if (controller) payout_.SaveDraw(Themes::DrawnGrid::Of(controller->DrawnGrid()).ToJsonText());
}

// Rebuilds a saved draw as icons, or returns nothing if any cell does not fit: the draw is taken
// whole or not at all. The run's option must be set first, since its placeholder is looked up.
std::optional<SlotGrid> FPSlotGame::DrawnGridOf(const std::string& drawn) const {
  const std::optional<Themes::DrawnGrid> record =
      Themes::DrawnGrid::FromJsonText(drawn, kRows, kReels);
  if (!record) return std::nullopt;
  // The option's placeholder is replaced on its strips, so it never lands.
  const FP placeholder = FreeSpinOption().weightSymbolsScriptable.symbol;
  SlotGrid grid;
  for (const auto& row : record->rows) {
    std::vector<ReelIconData> cells;
    for (int32_t code : row) {
      const auto symbol = static_cast<FP>(code);
      if (!fpScriptableMainData.codeVsNameData.Contains(symbol) || symbol == placeholder)
        return std::nullopt;
      cells.push_back(IconOf(symbol));
    }
    grid.push_back(std::move(cells));
  }
  return grid;
}

// Continues the journal's run in one of three ways: at its unlock when there is no usable record,
// at its end when no spins are left, or with its next spin.
void FPSlotGame::ResumeRun() {
  const std::optional<Modules::User::FreeSpinRun> run = payout_.PendingRun();
  if (!run || !evaluator_) return;  // without its data the slot cannot play; the run waits
  // The run goes on at the bet it was stored with, not at the first bet set by OnStart.
  ResumeRunAtBet(run->bet);
  ControlPanelView* panel = ControlPanelView::Instance();
  if (panel) panel->UpdateUI();
  const std::optional<FPRunRecord> record = FPRunRecord::FromText(run->state);
  // Restored into a local state, so a record that fails leaves freeSpin unchanged.
  Game::Math::FPFreeSpinState state;
  if (!record ||
      !state.Restore(record->state, fpScriptableMainData.freeSpinJackpotInfoScriptable.ToMath())) {
    // Not begun (the option was not chosen yet), or its record is unreadable: the run is owed,
    // so its unlock is played again.
    if (!run->state.empty()) engine::Log::Error("FiestaParade: unreadable free-spin run record");
    engine::Log::Info("Free-spin run resumed at its unlock");
    // Holds the game as an unlock during play would; BackToBaseSpin clears it again.
    isPlayingAnimation = true;
    if (panel) {
      panel->isFreeSpinMode = true;
      panel->DisableAllControlls();
    }
    ShowFreeSpinUnlockedPopUP();
    return;
  }
  freeSpin = state;
  baseSlotcheatMode = false;
  // The strips as the run drew them, when that symbol is still one the option can draw.
  const auto& weights = FreeSpinOption().weightSymbolsScriptable;
  const auto drawable = weights.Table().Positive();
  // The saved symbol is reused only if it is in the option's current list. Otherwise, as after a
  // change of the weights, the strips are built with a new draw.
  if (std::any_of(drawable.begin(), drawable.end(),
                  [&](const auto& e) { return e.symbol == record->replacement; })) {
    runReplacement_ = record->replacement;
    symbolsToReplace = {{weights.symbol, static_cast<FP>(runReplacement_)}};
    SetUpReels(GetReelSetupData(FreeSpinOption().reelSetupScriptable, symbolsToReplace));
  } else {
    SetUpReels(GetFreeSpinReelSetupData());
  }
  if (allWinsText)
    allWinsText->SetText(Game::Math::FPFreeSpinState::AllWinsText(freeSpin.currentMultiplier));
  ThemeAudio::Stop(kBgMusic);
  ThemeAudio::Play(kBgMusic, "FP FreeSpinMusic Loop", kFPMusic);
  BeginRun();
  // The run's total so far stands in the win box, as it did when the run was left.
  totalFreeSpinEarnedGCValue = freeSpin.totalFreeSpinEarnedGC;
  OnEarnedGC.Raise(totalFreeSpinEarnedGCValue);
  engine::Log::Info("Free-spin run resumed with " + std::to_string(freeSpin.freeSpinLeft) +
                    " spins left");
  // The run was left after its last spin but before its end was shown, so only the ending remains
  // to be played.
  if (freeSpin.IsFinished()) {
    EndFreeSpins();
    return;
  }
  // The spin cut short after its stops were drawn is played again on them: the saved state is
  // the one before it, so it is counted once.
  replayDraw_.reset();
  if (!run->drawn.empty()) {
    // Read only after freeSpin was restored, because the check needs the run's option. An unusable
    // draw leaves this empty, and the spin then takes new stops.
    replayDraw_ = DrawnGridOf(run->drawn);
    if (!replayDraw_)
      engine::Log::Error("FiestaParade: unreadable free-spin draw; the spin draws anew");
  }
  CancelInvoke(kStartSpin);
  Invoke(kStartSpin, 2.0, [this] { StartSpin(); });
}

// Sets the run's multiplier as well as its label, so a new run needs this call even without a
// text. A resumed run has the multiplier in its restored state.
void FPSlotGame::UpdateAllWinsText(int32_t index) {
  const auto info = fpScriptableMainData.freeSpinJackpotInfoScriptable.ToMath();
  freeSpin.currentMultiplier = info.Option(index).multiplier;
  if (allWinsText)
    allWinsText->SetText(Game::Math::FPFreeSpinState::AllWinsText(freeSpin.currentMultiplier));
}

void FPSlotGame::FreeSpinRecieved() {
  auto then = [this] {
    // The flag covers just this evaluation, so that the save made inside it counts the extra
    // spins, which the live state gets two lines further on.
    retriggering_ = true;
    CalCulateBaseSpinResult(currentIcons);
    retriggering_ = false;
    freeSpin.FreeSpinRecieved();
    if (auto* panel = ControlPanelView::Instance())
      panel->UpdateLeftFreeSpinCount(freeSpin.freeSpinLeft);
  };
  // The spin's evaluation waits for the popup to close; without a popup it follows at once.
  if (freespinRecivedPopUP) {
    freespinRecivedPopUP->Show(then, 3);
  } else {
    then();
  }
}

void FPSlotGame::EndFreeSpins() {
  // Cleared at once, while the popup comes with a short delay, so nothing in between is treated as
  // a free spin.
  isFreeSpinEnabled = false;
  ShowFreeSpinEndedPopUp();
}

// Closes the run in the journal, shows its total and returns to the base game. The total is read
// when the timer fires, not when this is called.
void FPSlotGame::ShowFreeSpinEndedPopUp() {
  Invoke("ShowFreeSpinEndedPopUp", 0.1, [this] {
    // The run has no end pay: it ends as its total is shown.
    payout_.EndRun();
    if (freespinEndedPopUP) {
      freespinEndedPopUP->SetText(
          ::Game::Utility::CurrencyFormatter::FormatCurrency(totalFreeSpinEarnedGC()));
      freespinEndedPopUP->Show([this] { BackToBaseSpin(); }, 0);
    }
    ThemeAudio::PlayOneShot(kUISound, "Free Spin End", kFPSounds);
    ThemeAudio::Stop(kBgMusic);
    ThemeAudio::Play(kBgMusic, "FP BaseSpinMusic Loop", kFPMusic, 4);
    if (freeSpinAllWinsUI) freeSpinAllWinsUI->SetActive(false);
    // Without a popup nobody presses its button, so the return happens here, after the music and
    // the plate have been dealt with.
    if (!freespinEndedPopUP) BackToBaseSpin();
  });
}

// Undoes what the unlock set up: the run's strips give way to base strips with a newly drawn
// replacement, then the run's state is reset and the controls come back.
void FPSlotGame::BackToBaseSpin() {
  // Set at the unlock; a run whose last spin had no result never ended a presentation.
  isPlayingAnimation = false;
  CloseFreeSpin();
  symbolsToReplace = ChooseCodeToReplace();
  SetUpReels(GetReelSetupData(fpScriptableMainData.reelSetupData, symbolsToReplace));
  freeSpin.BackToBaseSpin();
  if (auto* panel = ControlPanelView::Instance()) panel->EnableAllControlls();
}

// --- cheats, bets, reports ----------------------------------------------------------------

void FPSlotGame::AssignCheatSymbols() {
  if (!controller || stopPaylineAt.empty()) return;
  SlotGrid rows;
  for (const auto& row : stopPaylineAt) {
    std::vector<ReelIconData> cells;
    // Each code is used as it stands, not marked as replaceable, so a placeholder in the developer
    // grid lands as itself.
    for (FP code : row) cells.push_back(IconOf(code, false, code));
    rows.push_back(std::move(cells));
  }
  controller->SetResultData(rows);
}

// This and the three methods after it supply the theme's own bet list to the base class, which
// does the work.
bool FPSlotGame::CyclePayAmount() {
  return CyclePayAmountOver(fpScriptableMainData.playAmountCycleData.playAmountCycle);
}
int32_t FPSlotGame::SetMaxPay() {
  return SetMaxPayOver(fpScriptableMainData.playAmountCycleData.playAmountCycle);
}
bool FPSlotGame::VerifyPayAmount() {
  return VerifyPayAmountOver(fpScriptableMainData.playAmountCycleData.playAmountCycle);
}
bool FPSlotGame::ValidateCurrentGC() {
  return ValidateCurrentGCOver(fpScriptableMainData.playAmountCycleData.playAmountCycle,
                               "GetGC_Fiesta_Game");
}

}  // namespace Game::FP
