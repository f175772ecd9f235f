#pragma once
#include <chrono>
#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Event.h"

namespace Game::Dev {

// What the developer panel's buttons do, without any drawing: the panel and the headless tests
// make the same calls. Outcomes go through the slots' cheat mode (the forced grid and extra
// reel the game itself then pays), coins through the wallet, time through the game's clock.
class DevActions {
 public:
  // Drawn rounds seen on one slot since the panel's actions were created. A round is a paid
  // spin and the free-spin run it starts; a round with anything forced in it is left out.
  struct SessionFigures {
    int64_t spins = 0;      // base-game spins
    int64_t freeSpins = 0;  // free spins played
    int64_t staked = 0;     // coins taken as stakes
    // Coins the rounds paid: line and scatter wins, free-spin wins with their multiplier, the
    // beer meter's and the burger's jackpots.
    int64_t won = 0;
    // Rounds (a paid spin and the free spins it started) closed so far, for the spread.
    int64_t rounds = 0;
    double sumRatio = 0;    // sum of round win / round stake
    double sumSquares = 0;  // sum of its squares
    double Return() const { return staked > 0 ? static_cast<double>(won) / staked : 0.0; }
    // Half width of the 95 % interval of the return from the closed rounds' spread.
    double HalfWidth95() const;
  };

  DevActions();

  // The slot on screen: "FiestaParade", "BrewHaul", "GrillKing", or empty.
  static std::string SlotOnScreen();
  // The symbol names the slot on screen offers for a cell (empty without a slot).
  static std::vector<std::string> SymbolNames();
  // The extra reel's symbol names (GrillKing only).
  static std::vector<std::string> ExtraReelNames();

  // The next base spin stops on `gridText` ("R0;R1;R2", rows from the top, cells by name or
  // number); with `once` the spin after it draws again. False, with `error` set, when the text
  // is not a grid of the slot on screen.
  bool ForceGrid(const std::string& gridText, bool once, std::string& error);
  // The grid picked cell by cell: rows x reels of names (see SymbolNames).
  bool ForceGrid(const std::vector<std::vector<std::string>>& cells, bool once, std::string& error);
  // Back to drawn grids.
  void ClearForcedGrid();
  bool GridForced() const;

  // The extra reel stops on these codes at the next free spins, one each, in order.
  bool QueueExtraReel(const std::string& name, std::string& error);
  void ClearExtraReel();
  const std::deque<std::string>& ExtraReelQueue() const { return extraQueue_; }

  // GrillKing: the burger of the current (or next) free-spin run completes with the fries, so
  // its end pays the jackpot. In the base game the next spin shows three scatters first. False,
  // with `error` set, on another slot.
  bool ForceCompleteBurger(std::string& error);

  // FiestaParade: the next free-spin trigger takes option `index` by itself (0 to 2 the fixed
  // options, 3 + p the mystery one rolling onto outcome p). In the base game the next spin shows
  // three scatters first; with the option popup open the choice is made at once. False, with
  // `error` set, on another slot, during a run or for an index the popup cannot produce.
  bool ForceFreeSpinOption(int index, std::string& error);
  // FiestaParade's option indexes as the panel lists them ("option 1 (x2)", ...,
  // "mystery 1 (x5)", ...).
  static std::vector<std::string> FreeSpinOptionNames();

  // BrewHaul: the current (or next) free-spin run's meter ends on `tier` (0 the lowest): its
  // free spins stop on grids whose wilds fill the meter exactly to the tier's first count, then
  // on grids without wilds. In the base game the next spin shows three scatters first.
  bool ForceMeterTier(int tier, std::string& error);
  // The meter's tiers of the slot on screen (0 outside BrewHaul).
  static int MeterTierCount();

  // The player, through the save and wallet.
  static int64_t Balance();
  // Moves the balance to `coins` through the wallet (the change is journaled, sent to the
  // backend and reported to analytics as a developer's credit or debit).
  static bool SetBalance(int64_t coins, std::string& error);
  // Adds `coins` (negative: takes them) through the wallet, as any reward does.
  static bool GrantCoins(int64_t coins, std::string& error);
  static bool SetLevelAndExperience(int32_t level, float experience, std::string& error);
  // Both daily lists empty, the streak back at day 1.
  static bool ResetDailies(std::string& error);
  // Every achievement back to nothing counted.
  static bool ResetAchievements(std::string& error);

  // Moves the game's clock (negative: back).
  static void MoveClock(std::chrono::seconds delta);
  static std::chrono::seconds ClockOffset();

  // This session's spins per slot.
  const std::map<std::string, SessionFigures>& Session() const { return session_; }

 private:
  void OnSpinStarted();
  void OnSpinStopped();
  void OnEarned(int64_t coins);
  void OnFreeSpinStarted();
  void OnFreeSpinEnded();
  // A forced meter tier or burger waiting for its run loads the run's grids and codes.
  void LoadPendingRun();
  // Something is being forced: a round in play stops counting, and what it counted goes.
  void LeaveOutOpenRound();
  // Any forcing still to come into play.
  bool ForcingPending() const;
  void AddToRound(int64_t coins);
  // The next BrewHaul free spin stops on a grid with the meter's next wilds (none once full).
  void LoadMeterGrid();
  // The queue's front goes onto the extra reel (or nothing when it is empty).
  void LoadNextExtra();

  std::deque<std::string> extraQueue_;
  bool gridOnce_ = false;
  bool burgerPending_ = false;  // the scatters are forced; the ingredients follow at the run
  bool spinForced_ = false;
  int meterTier_ = -1;         // the tier a BrewHaul run is forced to, -1 for none
  bool meterPending_ = false;  // the scatters are forced; the run's grids follow at its start
  int32_t wildsLeft_ = 0;      // wilds still to place for meterTier_
  std::map<std::string, SessionFigures> session_;
  // The open round: its slot, stake and what it has paid so far.
  std::string roundSlot_;
  int64_t roundStake_ = 0;
  int64_t roundWon_ = 0;
  int64_t roundFreeSpins_ = 0;
  bool inRun_ = false;    // between free-spin start and end (some slots clear their flag first)
  int64_t runTotal_ = 0;  // the run's total so far, as the free spins report it
  void CloseRound();
  engine::Event<>::Subscription started_, stopped_, freeSpins_, freeSpinsEnded_;
  engine::Event<int64_t>::Subscription earned_;
};

}  // namespace Game::Dev
