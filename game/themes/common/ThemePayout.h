#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "game/frame/constants/GameResult.h"
#include "game/frame/constants/GameStatus.h"
#include "game/frame/constants/SlotType.h"
#include "game/math/LineResult.h"
#include "game/progression/WalletJournal.h"

namespace Game::SlotEngine {
class BaseSlotGame;
}

namespace Game::Themes {

// The coin side of a spin that the themed slots share: the bet's charge, the hand-over of a
// paid win (achievement, earned-GC event, wallet credit and its report, token and playing-game
// events, shown balance), the win-tier shows and the max-bet achievement. Each game keeps one,
// made with its slot type; managers that are not there are skipped.
class ThemePayout {
 public:
  // Where the earned-GC report stands to the wallet credit (GrillKing reports first).
  enum class ReportOrder { CreditFirst, ReportFirst };

  ThemePayout(SlotEngine::BaseSlotGame& game, GlobalConstants::SlotType slot,
              ReportOrder order = ReportOrder::CreditFirst)
      : game_(game), slot_(slot), order_(order) {}

  // The playing-game analytics event of this slot.
  void Track(GlobalConstants::GameStatus status, GlobalConstants::GameResult result,
             const std::string& message = "") const;
  // A spin start refused for the balance: auto-spin ends and the error is tracked.
  void RefuseSpin() const;
  // Takes the bet of all lines: wallet, "paid" token event, shown balance, experience.
  void ChargeBet() const;
  // Hands a paid spin over. `lineWin` is what the lines paid (the achievement counts it),
  // `spinWin` what the balance gains. In free spins OnEarnedGC carries the run's total: the
  // theme's own `runTotal` when given, else the base's total plus `spinWin`.
  void HandOver(int64_t lineWin, int64_t spinWin,
                std::optional<int64_t> runTotal = std::nullopt) const;
  // Credits a feature's jackpot to the wallet and reports it as a win of this theme ("Won",
  // "Jackpot"); the shown balance is the caller's.
  void CreditJackpot(int64_t amount) const;
  // "High_Roller" when the bet is the highest of `bets`.
  void CheckforMaxBetAchievment(const std::vector<int32_t>& bets) const;

  // The slot's name as the player reads it ("Brew Haul").
  const char* SlotName() const;
  // The free-spin run this slot has in play in the wallet journal (unlocked by a spin, cut short
  // by a crash or left by the player): its bet and the state last saved, or nothing.
  std::optional<Modules::User::FreeSpinRun> PendingRun() const;
  // Saves the run's `state` (JSON text). Call it before a free spin's win is handed over, with
  // the state after that spin, so the win and the state are written together.
  void SaveRun(const std::string& state) const;
  // Saves what the free spin in play drew (JSON text: its stops), before they show. The next
  // SaveRun clears it; a run resumed with it plays that spin on those stops.
  void SaveDraw(const std::string& drawn) const;
  // The run ended. Call it before its end pay is credited, so both are written together.
  void EndRun() const;

  // The 5-of-a-kind show when `results` hold one, then `checkForWins`.
  static void CheckFor5OfKind(std::span<const Game::Math::LineResult> results, int32_t wildCode,
                              const std::function<void()>& checkForWins);
  // The big, mega or epic show of `win` (music lowered, its achievement) before `animate`; with
  // no tier (or no shows) `animate` at once.
  static void CheckForWins(int32_t win, const std::function<void()>& animate);

 private:
  SlotEngine::BaseSlotGame& game_;
  GlobalConstants::SlotType slot_;
  ReportOrder order_;
};

}  // namespace Game::Themes
