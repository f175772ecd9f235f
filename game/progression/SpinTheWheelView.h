#pragma once
#include <chrono>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIEvent.h"
#include "game/progression/RewardDataSTW.h"
#include "game/progression/SpinWheelAnima.h"
#include "game/progression/wheel/FortuneWheel.h"
#include "game/progression/wheel/WheelInputHandler.h"
#include "game/ui/UIViewBase.h"

namespace Game::Modules::SpinWheel {

// The free prize wheel: one spin, then it locks for spinLockInHours. The unlock time lives in
// the player's record, so the lock holds across restarts; the win is paid when the wheel stops.
class SpinTheWheelView : public UI::UIViewBase {
 public:
  using TimePoint = std::chrono::system_clock::time_point;
  using WheelPiece = BriskPackage::FortuneWheel::WheelPiece;

  // The wheel is locked (the lobby locks its button and counts down).
  static inline engine::Event<> OnFreeSpinLocked;
  // Hours, minutes and seconds until the wheel unlocks (the reminder is set that far ahead).
  static inline engine::Event<int32_t, int32_t, int32_t> onWheelTimeScheduled;

  engine::Ptr<BriskPackage::FortuneWheel::FortuneWheel> wheel;
  engine::Ptr<BriskPackage::FortuneWheel::WheelInputHandler> swipe;  // may be absent
  engine::Ptr<engine::Button> spinButton, closeSpinButton;
  int32_t spinLockInHours = 4;
  std::vector<engine::Ptr<RewardDataSTW>> rewardUI;
  engine::Ptr<engine::SceneObject> rewardParent;
  // Builds one prize row under rewardParent (row k of the list).
  std::function<RewardDataSTW*(engine::SceneObject* parent, int k)> rewardRowTemplate;
  engine::Ptr<SpinWheelAnima> anima;
  engine::Ptr<engine::SceneObject> winPanel, fireWorks;
  engine::Ptr<engine::Text> winAmountText;
  TimePoint unlockTime;
  bool isWheelLocked = false;
  int32_t rewardWon = 0;

  static constexpr float kWinPanelSeconds = 10;

  void Load() override;
  void Unload() override;
  // The spin button (and a swipe): spins unless locked, locks and stores the unlock time.
  void OnClickSpin();
  // Re-reads the stored unlock time after 100 ms and locks the wheel while it lies ahead.
  void UpdateButtonInteractability();
  // The wheel stopped on `piece`: pays it once for the spin this view started.
  void OnSpinEnd(const WheelPiece& piece);
  void ShowWinPanel();
  void CloseWinPanel();
  void LockWheel();
  void OnSpinUnlocked();
  void UpdateRewardsUI();
  void DestroyRewardObjects();
  // The stored unlock time minus now; zero or less when unlocked or never spun.
  static std::chrono::seconds UnlockTime();
  // The stored unlock time, if any parses.
  static std::optional<TimePoint> StoredUnlockTime();

  // Builds the view hidden under `parent` (a canvas at its top-left) with the game's pieces.
  static SpinTheWheelView* Build(engine::SceneObject* parent);
  // The game's pieces, clockwise from the pointer.
  static std::vector<WheelPiece> GamePieces();

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  engine::Routine LockRefresh();
  void ApplyLock(TimePoint now);
  void CloseView();
  void SetupBlocks();

  bool awaitingPayout_ = false;
  engine::UIEvent<>::Id spinId_ = 0, closeId_ = 0;
  engine::RoutineHandle refresh_;
};

}  // namespace Game::Modules::SpinWheel
