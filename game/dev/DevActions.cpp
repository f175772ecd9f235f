/*
 * Forces slot outcomes and edits the player's record for developer tools, and tallies the rounds
 * that were drawn normally. A forcing call writes the shared SlotCheats text and the cheat fields
 * of the slot on screen. Called in the base game, the burger, meter and option calls first force
 * three scatters and leave something pending, which the free-spin run or the option popup then
 * takes up. The spin and free-spin events move queued codes and meter grids forward, and the same
 * events open, fill and close the round being counted. Forcing during an open round takes that
 * round back out of the tally.
 */
#include "game/dev/DevActions.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/core/WallClock.h"
#include "game/progression/AchievmentManager.h"
#include "game/progression/PlayerExperienceManager.h"
#include "game/progression/UserDataManager.h"
#include "game/services/AnalyticsManager.h"
#include "game/slot_engine/BaseSlotGame.h"
#include "game/slot_engine/SlotCheats.h"
#include "game/slot_engine/data/EnumNames.h"
#include "game/themes/bh/BHSlotGame.h"
#include "game/themes/bh/JackpotTubeController.h"
#include "game/themes/fp/FPSlotGame.h"
#include "game/themes/fp/SelectionPopupManager.h"
#include "game/themes/gk/GKSlotsGame.h"

namespace Game::Dev {

using SlotEngine::BaseSlotGame;
using SlotEngine::SlotCheats;

namespace {

constexpr int kRows = 3;
constexpr int kReels = 5;
// Three scatters on GrillKing's base grid: the free-spin run starts after this spin.
constexpr const char* kGKScatters =
    "SCATTER,Q,_10,PIC8,PIC5;A,K,SCATTER,J,PIC4;K,J,PIC9,PIC6,SCATTER";
// BrewHaul: three scatters, and rows where the first three reels never start a line, so the
// wilds on the last two reels pay nothing and only fill the meter.
constexpr const char* kBHScatters =
    "SCATTER,DIAMOND,SCATTER,SPADE,SCATTER;HEART,DIAMOND,CLUB,SPADE,PIC5;"
    "HEART,DIAMOND,CLUB,SPADE,PIC5";
constexpr int kBHWildCells = 6;  // reels 3 and 4, every row
// Three scatters on FiestaParade's base grid.
constexpr const char* kFPScatters = "SCAT,H,SCAT,C,SCAT;H,D,C,S,H;C,S,D,H,D";

template <class Code>
std::vector<std::string> NamesOf() {
  std::vector<std::string> names;
  for (const auto& m : SlotEngine::EnumTraits<Code>::kMembers) names.emplace_back(m.name);
  return names;
}

// Accepts a name or a number, then checks that the number is a member of the enum. Throws for an
// unknown symbol, so callers need a catch or a token checked earlier.
template <class Code>
Code CodeOf(const std::string& token) {
  const int value = SlotCheats::CodeOf(token, NamesOf<Code>());
  const auto code = SlotEngine::EnumFromValue<Code>(value);
  if (!code) throw std::invalid_argument("unknown symbol " + token);
  return *code;
}

// The cheat grid's text as codes of the slot (the parsing the scenes do at their start).
template <class Code>
std::vector<std::vector<Code>> RowsOf() {
  std::vector<std::vector<Code>> rows;
  const auto tokens = SlotCheats::GridRows(kRows, kReels);
  if (!tokens) throw std::invalid_argument("no grid");
  for (const auto& row : *tokens) {
    std::vector<Code> codes;
    for (const auto& token : row) codes.push_back(CodeOf<Code>(token));
    rows.push_back(std::move(codes));
  }
  return rows;
}

// Returns false when the slot on screen is not a Game, which lets the caller try the slot types in
// turn. The symbol enum is taken from the element type of the slot's own stopPaylineAt.
template <class Game>
bool ApplyGrid(BaseSlotGame* base) {
  auto* game = dynamic_cast<Game*>(base);
  if (!game) return false;
  using Code = typename decltype(game->stopPaylineAt)::value_type::value_type;
  // The whole grid is parsed before the assignment, so a bad token throws while the slot still has
  // its earlier grid and mode.
  game->stopPaylineAt = RowsOf<Code>();
  game->baseSlotcheatMode = true;
  return true;
}

template <class Game>
void ClearGrid(BaseSlotGame* base) {
  if (auto* game = dynamic_cast<Game*>(base)) {
    game->stopPaylineAt.clear();
    game->baseSlotcheatMode = false;
  }
}

Managers::UserDataManager* Users(std::string& error) {
  auto* users = Managers::UserDataManager::Instance();
  if (!users || !users->LocalUserData()) {
    error = "no player record yet (sign in first)";
    return nullptr;
  }
  return users;
}

}  // namespace

// The handlers capture this object's address, so it must stay in place for as long as the
// subscriptions are held.
DevActions::DevActions() {
  started_ = BaseSlotGame::OnSpinStarted.Add([this] { OnSpinStarted(); });
  stopped_ = BaseSlotGame::OnSpinStopped.Add([this] { OnSpinStopped(); });
  freeSpins_ = BaseSlotGame::OnFreeSpinStarted.Add([this] { OnFreeSpinStarted(); });
  freeSpinsEnded_ = BaseSlotGame::OnFreeSpinEnded.Add([this] { OnFreeSpinEnded(); });
  earned_ = BaseSlotGame::OnEarnedGC.Add([this](int64_t coins) { OnEarned(coins); });
}

// The returned names also serve as keys of session_ and are compared as text in this class, so a
// changed spelling has to change everywhere. Without a slot each cast gives null and the result is
// empty.
std::string DevActions::SlotOnScreen() {
  BaseSlotGame* game = BaseSlotGame::Instance();
  if (dynamic_cast<FP::FPSlotGame*>(game)) return "FiestaParade";
  if (dynamic_cast<BH::BHSlotGame*>(game)) return "BrewHaul";
  if (dynamic_cast<GK::GKSlotsGame*>(game)) return "GrillKing";
  return "";
}

std::vector<std::string> DevActions::SymbolNames() {
  const std::string slot = SlotOnScreen();
  std::vector<std::string> names;
  if (slot == "FiestaParade") names = NamesOf<SlotEngine::FiestaParadeSymbolCode>();
  if (slot == "BrewHaul") names = NamesOf<SlotEngine::BHSymbolCode>();
  if (slot == "GrillKing") names = NamesOf<SlotEngine::KingGrillSymbolCode>();
  // A base cell is not offered "none", while ExtraReelNames leaves it in its list.
  std::erase(names, "none");
  return names;
}

std::vector<std::string> DevActions::ExtraReelNames() {
  if (SlotOnScreen() != "GrillKing") return {};
  return NamesOf<SlotEngine::KingGrillSymbolCode>();
}

bool DevActions::ForceGrid(const std::string& gridText, bool once, std::string& error) {
  BaseSlotGame* game = BaseSlotGame::Instance();
  if (SlotOnScreen().empty()) {
    error = "no slot on screen";
    return false;
  }
  // The parser reads the shared text rather than an argument, so the new text has to be stored
  // before parsing. The old text is kept to be put back if parsing throws.
  const std::string previous = SlotCheats::grid;
  SlotCheats::grid = gridText;
  try {
    // The first matching type ends the chain. The last result needs no check, because a non-empty
    // SlotOnScreen means that one of the three types fits.
    if (!ApplyGrid<FP::FPSlotGame>(game) && !ApplyGrid<BH::BHSlotGame>(game))
      ApplyGrid<GK::GKSlotsGame>(game);
  } catch (const std::exception& e) {
    SlotCheats::grid = previous;
    error = e.what();
    return false;
  }
  gridOnce_ = once;
  return true;
}

bool DevActions::ForceGrid(const std::vector<std::vector<std::string>>& cells, bool once,
                           std::string& error) {
  // Joins cells with commas and rows with semicolons: {{"A","K"},{"Q","J"}} becomes "A,K;Q,J". Row
  // and column counts are left to the text overload.
  std::string text;
  for (size_t r = 0; r < cells.size(); ++r) {
    if (r > 0) text += ';';
    for (size_t c = 0; c < cells[r].size(); ++c) {
      if (c > 0) text += ',';
      text += cells[r][c];
    }
  }
  return ForceGrid(text, once, error);
}

void DevActions::ClearForcedGrid() {
  SlotCheats::grid.clear();
  gridOnce_ = false;
  // The calls for slots that are not on screen do nothing, so this also works with no slot at all.
  BaseSlotGame* game = BaseSlotGame::Instance();
  ClearGrid<FP::FPSlotGame>(game);
  ClearGrid<BH::BHSlotGame>(game);
  ClearGrid<GK::GKSlotsGame>(game);
}

bool DevActions::GridForced() const {
  BaseSlotGame* game = BaseSlotGame::Instance();
  return game && game->baseSlotcheatMode && !SlotCheats::grid.empty();
}

bool DevActions::QueueExtraReel(const std::string& name, std::string& error) {
  if (SlotOnScreen() != "GrillKing") {
    error = "only GrillKing has an extra reel";
    return false;
  }
  try {
    // Called only for its exception. Checking the name here matters because LoadNextExtra converts
    // it again later without a catch.
    CodeOf<SlotEngine::KingGrillSymbolCode>(name);
  } catch (const std::exception& e) {
    error = e.what();
    return false;
  }
  // In a run the open round is already being counted and has to be taken out. In the base game the
  // next spin sees the queue through ForcingPending and is not counted.
  if (BaseSlotGame::Instance()->isFreeSpinEnabled) LeaveOutOpenRound();
  extraQueue_.push_back(name);
  // Only a code that enters an empty queue is loaded now. With A waiting, adding B leaves A on the
  // reel until a free spin has used it.
  if (extraQueue_.size() == 1) LoadNextExtra();
  return true;
}

void DevActions::ClearExtraReel() {
  extraQueue_.clear();
  LoadNextExtra();
}

// Shows the front of the queue to the slot without removing it; OnSpinStopped removes it once its
// spin is over. The shared text is updated even when GrillKing is not on screen.
void DevActions::LoadNextExtra() {
  auto* game = dynamic_cast<GK::GKSlotsGame*>(BaseSlotGame::Instance());
  SlotCheats::extra = extraQueue_.empty() ? "" : extraQueue_.front();
  if (!game) return;
  game->stopExtraReelAt.clear();
  if (extraQueue_.empty()) return;
  game->stopExtraReelAt = {{CodeOf<SlotEngine::KingGrillSymbolCode>(extraQueue_.front())}};
  game->freeSpincheatMode = true;
}

bool DevActions::ForceCompleteBurger(std::string& error) {
  auto* game = dynamic_cast<GK::GKSlotsGame*>(BaseSlotGame::Instance());
  if (!game) {
    error = "the burger is GrillKing's";
    return false;
  }
  if (!game->isFreeSpinEnabled) {
    // The pending flag is set only after the scatters are accepted, so a refused grid leaves no
    // burger waiting for a later run.
    if (!ForceGrid(kGKScatters, true, error)) return false;
    burgerPending_ = true;
    return true;
  }
  LeaveOutOpenRound();
  burgerPending_ = true;
  LoadPendingRun();
  return true;
}

std::vector<std::string> DevActions::FreeSpinOptionNames() {
  auto* game = dynamic_cast<FP::FPSlotGame*>(BaseSlotGame::Instance());
  if (!game) return {};
  std::vector<std::string> names;
  try {
    const auto info = game->fpScriptableMainData.freeSpinJackpotInfoScriptable.ToMath();
    // The index of the first mystery option equals the number of fixed ones. With three fixed
    // options, index 1 is labelled "option 2" and index 4 "mystery 2". Labels count from 1, the
    // index from 0.
    const int fixed = Math::FPFreeSpinJackpotInfo::MysteryOptionIndex(0);
    for (int i = 0; i < info.OptionCount(); ++i)
      names.push_back((i < fixed ? "option " + std::to_string(i + 1)
                                 : "mystery " + std::to_string(i - fixed + 1)) +
                      " (x" + std::to_string(info.Option(i).multiplier) + ")");
  } catch (const std::exception&) {
    return {};
  }
  return names;
}

bool DevActions::ForceFreeSpinOption(int index, std::string& error) {
  auto* game = dynamic_cast<FP::FPSlotGame*>(BaseSlotGame::Instance());
  if (!game || !game->selectionPopup) {
    error = "the free-spin options are FiestaParade's";
    return false;
  }
  // The list is empty if the slot's data cannot be converted, and then each index is refused.
  const int count = static_cast<int>(FreeSpinOptionNames().size());
  if (index < 0 || index >= count) {
    error = "the options are 0 to " + std::to_string(count - 1);
    return false;
  }
  if (game->isFreeSpinEnabled) {
    error = "a free-spin run is on: its option was chosen";
    return false;
  }
  FP::SelectionPopupManager* popup = game->selectionPopup;
  // With the popup open the trigger has already happened, so no scatters are needed. The index
  // must be set before TakeCheatChoice is called.
  if (popup->Open()) {
    if (popup->Choosing()) {
      error = "the option is being chosen already";
      return false;
    }
    LeaveOutOpenRound();
    popup->cheatIndex = index;
    popup->TakeCheatChoice();
    return true;
  }
  // The grid goes first, so that a failure leaves the popup's index untouched.
  if (!ForceGrid(kFPScatters, true, error)) return false;
  popup->cheatIndex = index;
  return true;
}

int DevActions::MeterTierCount() {
  auto* game = dynamic_cast<BH::BHSlotGame*>(BaseSlotGame::Instance());
  if (!game || !game->jackpotTubeController) return 0;
  return static_cast<int>(
      game->jackpotTubeController->_bhFreeSpinVsJackpotScriptable.FreeSpinVsJackpotData.size());
}

// Outside a run only the tier is remembered, and LoadPendingRun works out the wilds when the run
// starts. During a run the wilds already in the meter are subtracted: with 4 collected and a tier
// starting at 10, 6 are left to place.
bool DevActions::ForceMeterTier(int tier, std::string& error) {
  auto* game = dynamic_cast<BH::BHSlotGame*>(BaseSlotGame::Instance());
  if (!game || !game->jackpotTubeController) {
    error = "the meter is BrewHaul's";
    return false;
  }
  const auto& tiers =
      game->jackpotTubeController->_bhFreeSpinVsJackpotScriptable.FreeSpinVsJackpotData;
  if (tier < 0 || tier >= static_cast<int>(tiers.size())) {
    error = "the meter has tiers 0 to " + std::to_string(tiers.size() - 1);
    return false;
  }
  if (!game->isFreeSpinEnabled) {
    if (!ForceGrid(kBHScatters, true, error)) return false;
    meterTier_ = tier;
    meterPending_ = true;
    return true;
  }
  const Math::BeerMeter* meter = game->jackpotTubeController->Meter();
  const int32_t have = meter ? meter->WildCount() : 0;
  // An equal count is accepted: nothing is left to place, and the following grids carry no wilds,
  // which keeps the meter where it is.
  if (have > tiers[tier].minWild) {
    error = "the meter is past that tier already";
    return false;
  }
  LeaveOutOpenRound();
  meterTier_ = tier;
  // The run is already on, so nothing waits for its start. OnSpinStopped supplies further grids
  // only while this flag is false.
  meterPending_ = false;
  wildsLeft_ = tiers[tier].minWild - have;
  LoadMeterGrid();
  return true;
}

void DevActions::LoadMeterGrid() {
  const int32_t wilds = std::min(wildsLeft_, kBHWildCells);
  // Wilds are counted off when a grid is loaded, not when it stops. With 8 to place, the first
  // grid takes 6, the second 2 and later ones none.
  wildsLeft_ -= wilds;
  std::string text;
  int placed = 0;
  // Cells are filled row by row, reel 3 before reel 4, so 3 wilds cover both cells of the top row
  // and one of the second. The first three reels hold different symbols in each row, so no line
  // starts.
  for (int row = 0; row < kRows; ++row) {
    if (row > 0) text += ';';
    text += "HEART,DIAMOND,CLUB,";
    text += placed++ < wilds ? "WILD," : "SPADE,";
    text += placed++ < wilds ? "WILD" : "PIC5";
  }
  std::string error;
  // Passing false also resets gridOnce_, so the one-spin clearing meant for the scatter grid does
  // not remove this one.
  ForceGrid(text, false, error);
}

void DevActions::OnFreeSpinEnded() {
  // BrewHaul's meter pays at the run's end, beside what its free spins reported.
  if (auto* bh = dynamic_cast<BH::BHSlotGame*>(BaseSlotGame::Instance());
      bh && bh->jackpotTubeController)
    AddToRound(bh->jackpotTubeController->GetCurrentGainedGC());
  // The meter's coins have to be added before this call, because AddToRound ignores coins once no
  // round is open.
  CloseRound();
  inRun_ = false;
  // Without a forced tier, a grid the user forced stays in place.
  if (meterTier_ < 0) return;
  meterTier_ = -1;
  wildsLeft_ = 0;
  ClearForcedGrid();
}

void DevActions::OnFreeSpinStarted() {
  inRun_ = true;
  runTotal_ = 0;
  LoadPendingRun();
}

// Runs at the start of a free-spin run, or at once when the burger is forced during one. Each
// pending flag is cleared before the slot is checked, so a request is used up even if its slot has
// gone.
void DevActions::LoadPendingRun() {
  if (meterPending_) {
    meterPending_ = false;
    auto* game = dynamic_cast<BH::BHSlotGame*>(BaseSlotGame::Instance());
    if (game && game->jackpotTubeController && meterTier_ >= 0) {
      // The meter starts the run empty.
      wildsLeft_ = game->jackpotTubeController->_bhFreeSpinVsJackpotScriptable
                       .FreeSpinVsJackpotData[meterTier_]
                       .minWild;
      LoadMeterGrid();
    }
  }
  if (!burgerPending_) return;
  burgerPending_ = false;
  auto* game = dynamic_cast<GK::GKSlotsGame*>(BaseSlotGame::Instance());
  if (!game || !game->freeSpinData.IsConfigured()) return;
  auto& burger = game->freeSpinData.Burger();
  // Every missing ingredient, then the fries, each on its own free spin.
  extraQueue_.clear();
  using Code = SlotEngine::KingGrillSymbolCode;
  // The count limits how many ingredients are queued. With a total of 5 and 3 collected, the first
  // two uncollected codes in the list are taken, followed by the fries if they are not there yet.
  int32_t missing = burger.totalItemCount - burger.CollectedCount();
  for (const auto& item : game->grillKingGameData.ingridiantsData.ingridiants) {
    if (missing <= 0) break;
    const int32_t code = static_cast<int32_t>(item.code);
    if (item.code == Code::none || item.code == Code::JACKPOT_FRIES || burger.IsCollected(code))
      continue;
    // The ingredient list may repeat a code; queuing it twice would spend a spin and use up one of
    // the missing places.
    if (std::find(extraQueue_.begin(), extraQueue_.end(),
                  std::string(SlotEngine::EnumName(item.code))) != extraQueue_.end())
      continue;
    extraQueue_.emplace_back(SlotEngine::EnumName(item.code));
    --missing;
  }
  if (!burger.isJackpotFriesAvailable)
    extraQueue_.emplace_back(SlotEngine::EnumName(Code::JACKPOT_FRIES));
  // Enough spins for the queue, so the run cannot end first.
  const int32_t needed = static_cast<int32_t>(extraQueue_.size());
  // Only the shortfall is added: 3 queued codes with 1 spin left add 2 spins.
  if (burger.freeSpinLeft < needed)
    game->freeSpinData.IncreaseFreeSpinCount(needed - burger.freeSpinLeft);
  LoadNextExtra();
}

// Takes the variance as the mean of the squares minus the square of the mean. Ratios 0 and 2 give
// mean 1, variance 1 and a half width of about 1.39. Below two rounds, 0 means that there is no
// estimate yet. Rounds weigh the same whatever their stake.
double DevActions::SessionFigures::HalfWidth95() const {
  if (rounds < 2) return 0;
  const double mean = sumRatio / static_cast<double>(rounds);
  // Rounding can push the difference slightly below zero when all ratios are nearly equal, and the
  // square root would then be NaN.
  const double variance = std::max(0.0, sumSquares / static_cast<double>(rounds) - mean * mean);
  return 1.959963984540054 * std::sqrt(variance / static_cast<double>(rounds));
}

void DevActions::CloseRound() {
  // Calling this with no open round adds nothing, so the end of a run and the next base spin can
  // both close. A zero stake is kept out of the division.
  if (roundStake_ > 0 && !roundSlot_.empty()) {
    SessionFigures& figures = session_[roundSlot_];
    const double ratio = static_cast<double>(roundWon_) / static_cast<double>(roundStake_);
    ++figures.rounds;
    figures.sumRatio += ratio;
    figures.sumSquares += ratio * ratio;
  }
  roundSlot_.clear();
  roundStake_ = roundWon_ = roundFreeSpins_ = 0;
}

// Undoes what OnSpinStarted and AddToRound wrote for the open round. The ratio sums need no
// change, since only CloseRound writes them. With roundSlot_ empty, the rest of the round goes
// uncounted.
void DevActions::LeaveOutOpenRound() {
  if (roundSlot_.empty()) return;
  SessionFigures& figures = session_[roundSlot_];
  --figures.spins;
  figures.freeSpins -= roundFreeSpins_;
  figures.staked -= roundStake_;
  figures.won -= roundWon_;
  roundSlot_.clear();
  roundStake_ = roundWon_ = roundFreeSpins_ = 0;
}

// Leaves out a plain forced grid, which OnSpinStarted recognises by the slot's cheat mode.
bool DevActions::ForcingPending() const {
  if (burgerPending_ || meterTier_ >= 0 || !extraQueue_.empty()) return true;
  auto* fp = dynamic_cast<FP::FPSlotGame*>(BaseSlotGame::Instance());
  return fp && fp->selectionPopup && fp->selectionPopup->cheatIndex >= 0;
}

void DevActions::AddToRound(int64_t coins) {
  if (roundSlot_.empty()) return;
  // The round and the session grow by the same amount, which lets LeaveOutOpenRound subtract
  // exactly what was added.
  roundWon_ += coins;
  session_[roundSlot_].won += coins;
}

void DevActions::OnEarned(int64_t coins) {
  if (!inRun_) {
    AddToRound(coins);
    return;
  }
  // In a run each report is the run's total so far (multiplier and jackpot included).
  AddToRound(coins - runTotal_);
  // Keeping the last total turns running totals into increments: reports of 50, 80 and 80 add 50,
  // 30 and 0.
  runTotal_ = coins;
}

void DevActions::OnSpinStarted() {
  BaseSlotGame* game = BaseSlotGame::Instance();
  const std::string slot = SlotOnScreen();
  if (!game || slot.empty()) return;
  if (game->isFreeSpinEnabled) {
    // A free spin counts only if its paid spin did. After a forced spin no round is open and the
    // names differ.
    if (roundSlot_ == slot) {
      ++session_[slot].freeSpins;
      ++roundFreeSpins_;
    }
    return;
  }
  // Closes the previous round even if the new spin is forced; a round without free spins has no
  // other closing point.
  CloseRound();
  // Forced rounds are not drawn (and some slots do not stake them): they stay out of the figures.
  spinForced_ = game->baseSlotcheatMode;
  if (spinForced_ || ForcingPending()) return;
  SessionFigures& figures = session_[slot];
  ++figures.spins;
  roundSlot_ = slot;
  // The stake is bet times lines, so 10 on 20 lines is 200. The cast comes first to multiply in 64
  // bits.
  roundStake_ = static_cast<int64_t>(game->SpinBetAmount()) * game->TotalPayLines();
  figures.staked += roundStake_;
}

void DevActions::OnSpinStopped() {
  BaseSlotGame* game = BaseSlotGame::Instance();
  // A forced extra code is used by the spin that just stopped.
  if (auto* gk = dynamic_cast<GK::GKSlotsGame*>(game);
      gk && gk->isFreeSpinEnabled && !extraQueue_.empty()) {
    extraQueue_.pop_front();
    LoadNextExtra();
  }
  // spinForced_ was read when the base spin started, so a grid forced while a drawn spin is
  // turning is kept for the next one.
  if (gridOnce_ && spinForced_) ClearForcedGrid();
  // A forced meter run: the next grid with the wilds still to place.
  if (meterTier_ >= 0 && !meterPending_ && game && game->isFreeSpinEnabled &&
      dynamic_cast<BH::BHSlotGame*>(game))
    LoadMeterGrid();
}

// Returns 0 for a missing record as well as for an empty wallet; Users tells the two apart.
int64_t DevActions::Balance() {
  auto* users = Managers::UserDataManager::Instance();
  if (!users || !users->LocalUserData()) return 0;
  return users->LocalUserData()->savedProgress.gc;
}

bool DevActions::GrantCoins(int64_t coins, std::string& error) {
  auto* users = Users(error);
  if (!users) return false;
  // Zero has no direction, and the sign test below would report it as coins taken.
  if (coins == 0) return true;
  // The wallet takes a size and a direction: -250 becomes 250 with false.
  const int64_t amount = coins < 0 ? -coins : coins;
  users->AddOrReduceGC(amount, coins > 0);
  // Reported as every other credit and debit is, so the product figures show developer coins.
  if (auto* analytics = Managers::AnalyticsManager::Instance()) {
    if (coins > 0)
      analytics->TokenAddedTrackEvent("Given", "Developer", amount);
    else
      analytics->TokenRemovedTrackEvent("Taken", "Developer", amount);
  }
  // A slot on screen shows the new balance at once, as after an ad reward.
  if (BaseSlotGame* game = BaseSlotGame::Instance()) game->UpdateUserCoins(coins, true, true);
  return true;
}

bool DevActions::SetBalance(int64_t coins, std::string& error) {
  if (coins < 0) {
    error = "a balance cannot be negative";
    return false;
  }
  if (!Users(error)) return false;
  // Only the difference moves: from 300, a target of 1000 grants 700 and a target of 100 takes
  // 200.
  return GrantCoins(coins - Balance(), error);
}

bool DevActions::SetLevelAndExperience(int32_t level, float experience, std::string& error) {
  if (level < 0 || experience < 0) {
    error = "level and experience cannot be negative";
    return false;
  }
  auto* users = Users(error);
  if (!users) return false;
  // The record is written first because the experience manager then reloads from it. Experience
  // comes before level in this call, the reverse of this method's own order.
  users->UpdateXPAndLevel(experience, level);
  if (auto* xp = Modules::User::XPLevel::PlayerExperienceManager::Instance())
    xp->TakeUpStoredProgress();
  return true;
}

bool DevActions::ResetDailies(std::string& error) {
  auto* users = Users(error);
  if (!users) return false;
  users->ResetDailyRewardData({}, {});
  return true;
}

bool DevActions::ResetAchievements(std::string& error) {
  auto* users = Users(error);
  if (!users) return false;
  users->UpdateAchievmentsData({});
  // The running manager is reset as well as the stored record; without a manager only the record
  // changes.
  if (auto* achievements = Managers::AchievmentManager::Instance()) achievements->ResetData();
  return true;
}

void DevActions::MoveClock(std::chrono::seconds delta) {
  engine::WallClock::Advance(delta);
}

std::chrono::seconds DevActions::ClockOffset() {
  // The cast drops fractions of a second toward zero.
  return std::chrono::duration_cast<std::chrono::seconds>(engine::WallClock::Offset());
}

}  // namespace Game::Dev
