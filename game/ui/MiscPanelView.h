#pragma once
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIEvent.h"
#include "game/ui/UIViewBase.h"

namespace Game::UI {

// The lobby's feature panel: spin the wheel, daily rewards, leaderboard and achievements. While
// the wheel is locked its button shows the time left.
class MiscPanelView : public UIViewBase {
 public:
  using Clock = std::chrono::system_clock;
  using Action = std::function<void()>;

  engine::Ptr<engine::Button> spinTheWheelButton;
  engine::Ptr<engine::Image> spinTheWheelIcon;
  std::shared_ptr<const engine::Sprite> inActiveSpinTheWheelButtonSprite;
  std::shared_ptr<const engine::Sprite> activeSpinTheWheelButtonSprite;
  engine::Ptr<engine::Text> spinTheWheelLockedTimerText;
  engine::Ptr<engine::Button> dailyRewardsButton, leaderBoardButton, achivementButton;
  engine::Ptr<engine::Canvas> leaderboardButtonCanvas, achievementsButtonCanvas,
      dailyRewardsButtonCanvas;
  // Kept for the scene data; the panel does not use them.
  std::shared_ptr<const engine::Sprite> inActiveDailyRewardsButtonSprite,
      inActiveLeaderBoardButtonSprite, inActiveachivementButtonSprite, inActiveIconSprite;

  // Replaces the reachability check (by default the scene's InternetConnectionChecker, without
  // popup; with no checker the connection counts as up): calls one of the two actions.
  static inline std::function<void(Action onConnected, Action onNotConnected)> checkInternet;
  // Replaces engine::WallClock (tests that predate it).
  static inline std::function<Clock::time_point()> now;

  // The wheel is locked until `unlockTime`: grey button and a running countdown.
  void OnSpinTheWheelLocked(Clock::time_point unlockTime);
  // "{0} : {1} : {2}" of the hours, minutes and seconds in `remainingSeconds`, unpadded.
  static std::string FormatLockTimer(int64_t remainingSeconds);

  // Builds the panel at the left of `parent` (a canvas at its top-left).
  static MiscPanelView* Build(engine::SceneObject* parent);

  // Spreads the visible feature buttons evenly, so hidden ones leave no gap.
  void ArrangeVisibleEntries();

 protected:
  void OnEnable() override;
  void OnStart() override;
  void OnDisable() override;

 private:
  void OnSpinTheWheel();
  void OnAchievements();
  void OnLeaderBoard();
  void OnDailyRewards();
  void Lift(const engine::Ptr<engine::Canvas>& chosen);
  void CheckConnection(Action onConnected);
  bool UpdateLockTimer();
  engine::Routine LockTimerRoutine();
  static Clock::time_point Now();

  std::optional<Clock::time_point> unlockTime_;
  engine::RoutineHandle timer_;
  engine::UIEvent<>::Id wheelId_ = 0, dailyId_ = 0, leaderId_ = 0, achievementId_ = 0;
};

}  // namespace Game::UI
