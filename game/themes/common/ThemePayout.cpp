/*
 * Moves a spin's coins between the wallet, the shown balance and analytics, and picks the win
 * show. A paid spin goes through ChargeBet, then HandOver, whose closing Track ends the spin in
 * the user data. The run methods pass a free-spin run's state to and from the user data under this
 * slot's name. The two static checks chain by callback: the five-of-a-kind show comes first, then
 * whatever the caller passes on, such as the win-tier show.
 */
#include "game/themes/common/ThemePayout.h"

#include <algorithm>

#include "game/backend/PlayFabManager.h"
#include "game/frame/constants/GameType.h"
#include "game/math/WinTier.h"
#include "game/progression/UserDataManager.h"
#include "game/services/AnalyticsManager.h"
#include "game/slot_engine/BaseSlotGame.h"
#include "game/slot_engine/GameWinAnimationHandler.h"
#include "game/slot_engine/SlotServices.h"
#include "game/slot_engine/ThemeAudio.h"

namespace Game::Themes {

using GlobalConstants::GameResult;
using GlobalConstants::GameStatus;
using SlotEngine::SlotServices;

namespace {
constexpr const char* kBgMusic = "BG music source";
}  // namespace

void ThemePayout::Track(GameStatus status, GameResult result, const std::string& message) const {
  // A round's end: its win, if any, is credited by now.
  if (status == GameStatus::finished) {
    // Only the finished status ends the spin; the error that RefuseSpin tracks leaves the user
    // data alone.
    if (auto* user = Managers::UserDataManager::Instance()) user->EndSpin();
  }
  if (auto* analytics = Managers::AnalyticsManager::Instance()) {
    analytics->TrackPlayingGameEvent(GlobalConstants::GameType::Slots, status, result, slot_,
                                     message);
  }
}

void ThemePayout::RefuseSpin() const {
  SlotEngine::BaseSlotGame::OnAutoSpinCompleted.Raise();
  Track(GameStatus::error, GameResult::none, "Not enough GC");
}

void ThemePayout::ChargeBet() const {
  // The bet is per line: 20 lines at 50 charge 1,000. One factor is widened first, so the product
  // is formed in 64 bits.
  const int64_t amount = static_cast<int64_t>(game_.totalPayLines) * game_.currentBetAmount;
  if (auto* user = Managers::UserDataManager::Instance())
    user->StakeSpin(amount, SlotName(), game_.currentBetAmount);
  if (auto* analytics = Managers::AnalyticsManager::Instance()) {
    analytics->TokenRemovedTrackEvent("paid", "Game", amount);
  }
  // Wallet and shown balance are kept apart: StakeSpin takes the bet from the first, this call
  // from the second, which moves even when there is no user data manager.
  game_.UpdateUserCoins(game_.totalCurrentPlayerCoins - amount, false, false);
  game_.AddXp();
}

void ThemePayout::HandOver(int64_t lineWin, int64_t spinWin,
                           std::optional<int64_t> runTotal) const {
  game_.UpdateGCAchievment(lineWin);
  if (game_.isFreeSpinEnabled) {
    // With 500 earned so far and a spinWin of 200, the total becomes 700. A runTotal of 900
    // replaces it as it stands, so it must already include this spin.
    game_.totalFreeSpinEarnedGCValue =
        runTotal ? *runTotal : game_.totalFreeSpinEarnedGCValue + spinWin;
    SlotEngine::BaseSlotGame::OnEarnedGC.Raise(game_.totalFreeSpinEarnedGCValue);
  } else {
    SlotEngine::BaseSlotGame::OnEarnedGC.Raise(spinWin);
  }
  // A spin without a win skips the credit and its report, but still raises the event above and
  // reaches Track below, which ends the spin.
  if (spinWin > 0) {
    auto credit = [spinWin] {
      if (auto* user = Managers::UserDataManager::Instance()) user->AddGC_PostGame(spinWin);
    };
    auto report = [spinWin] {
      if (auto* playFab = Managers::PlayFabManager::Instance()) {
        playFab->ReportEarnedGC(static_cast<int32_t>(spinWin));
      }
    };
    // order_ has one value, so exactly one of the two report calls runs, on one side of the credit
    // or the other.
    if (order_ == ReportOrder::ReportFirst) report();
    credit();
    if (order_ == ReportOrder::CreditFirst) report();
  }
  if (auto* analytics = Managers::AnalyticsManager::Instance()) {
    analytics->TokenAddedTrackEvent("Won", "Game", spinWin);
  }
  // Must stay after credit(), because this status makes Track call EndSpin.
  Track(GameStatus::finished, GameResult::won);
  // Adds this spin's win alone, in free spins too; the run's total goes only to the event, as
  // earlier spins have already been added.
  game_.UpdateUserCoins(game_.totalCurrentPlayerCoins + spinWin, false, false);
}

void ThemePayout::CreditJackpot(int64_t amount) const {
  // A zero or negative amount changes nothing and sends no event.
  if (amount <= 0) return;
  if (auto* user = Managers::UserDataManager::Instance()) user->AddOrReduceGC(amount, true);
  if (auto* analytics = Managers::AnalyticsManager::Instance())
    analytics->TokenAddedTrackEvent("Won", "Jackpot", amount);
}

const char* ThemePayout::SlotName() const {
  return GlobalConstants::SlotTitle(slot_);
}

std::optional<Modules::User::FreeSpinRun> ThemePayout::PendingRun() const {
  auto* user = Managers::UserDataManager::Instance();
  const Modules::User::FreeSpinRun* run = user ? user->PendingFreeSpinRun(SlotName()) : nullptr;
  if (!run) return std::nullopt;
  // Returns a copy, so the caller does not hold a pointer into the user data while SaveRun or
  // EndRun changes it.
  return *run;
}

void ThemePayout::SaveRun(const std::string& state) const {
  if (auto* user = Managers::UserDataManager::Instance()) user->UpdateFreeSpinRun(state);
}

void ThemePayout::SaveDraw(const std::string& drawn) const {
  if (auto* user = Managers::UserDataManager::Instance()) user->RecordFreeSpinDraw(drawn);
}

void ThemePayout::EndRun() const {
  if (auto* user = Managers::UserDataManager::Instance()) user->EndFreeSpinRun();
}

void ThemePayout::CheckforMaxBetAchievment(const std::vector<int32_t>& bets) const {
  // The empty test comes first because max_element would return end(), which must not be read.
  if (!bets.empty() && game_.currentBetAmount == *std::max_element(bets.begin(), bets.end())) {
    SlotServices::UpdateAchievement("High_Roller", 1);
  }
}

void ThemePayout::CheckFor5OfKind(std::span<const Game::Math::LineResult> results, int32_t wildCode,
                                  const std::function<void()>& checkForWins) {
  auto* shows = SlotEngine::GameWinAnimationHandler::Instance();
  if (shows && Game::Math::IsFiveOfKind(results, wildCode)) {
    // The show receives checkForWins to go on with; calling it here as well would start the win
    // show over this one.
    shows->Play5OfKindAnimation(checkForWins);
  } else {
    checkForWins();
  }
}

void ThemePayout::CheckForWins(int32_t win, const std::function<void()>& animate) {
  using Game::Math::WinTier;
  auto* shows = SlotEngine::GameWinAnimationHandler::Instance();
  const WinTier tier = Game::Math::WinTierFor(win);
  // Without a show, animate is called directly so the spin still goes on. This return also skips
  // the music change and the achievement, even for a win that has a tier.
  if (tier == WinTier::None || !shows) {
    animate();
    return;
  }
  SlotEngine::ThemeAudio::AdjustVolume(kBgMusic, 0.1f, 0.2f);
  switch (tier) {
    case WinTier::Epic:
      shows->PlayBig_Mega_EpicWinAnimation(win, animate);
      SlotServices::UpdateAchievement("Epic_Win_Specialist", 1);
      break;
    case WinTier::Mega:
      shows->PlayBig_MegaWinAnimation(win, animate);
      SlotServices::UpdateAchievement("Mega_Win_Master", 1);
      break;
    // None has returned above, and Epic and Mega have their own cases, so this is the big win.
    default:
      shows->PlayBigWinAnimation(win, animate);
      SlotServices::UpdateAchievement("Big_Win_Enthusiast", 1);
      break;
  }
}

}  // namespace Game::Themes
