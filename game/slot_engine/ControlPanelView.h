#pragma once
#include <cstdint>
#include <functional>

#include "engine/core/Event.h"
#include "game/frame/Singleton.h"
#include "game/frame/constants/SlotType.h"

namespace engine {
class Button;
class SceneObject;
class Text;
}  // namespace engine

namespace Game::SlotEngine {

class BaseSlotGame;

enum class RequestedForAutoSpinState : int32_t { None = 0, Pending = 1, Requested = 2 };

// The slot's controls: bet texts and buttons, spin/stop, win and free-spin counters, the
// auto-spin picker. It decides nothing about outcomes: it calls the slot game and follows its
// events.
class ControlPanelView : public Utility::Singleton<ControlPanelView> {
 public:
  GlobalConstants::SlotType _gameType = GlobalConstants::SlotType::None;
  engine::Text* currentBetAmountText = nullptr;
  engine::Text* totalWaysText = nullptr;
  engine::Text* totalCoinsText = nullptr;
  engine::Text* totalWinText = nullptr;
  engine::Text* freeSpinCountText = nullptr;
  engine::Text* autoSpinCountText = nullptr;
  engine::Button* cyclePayButton = nullptr;
  engine::Button* maxButton = nullptr;
  engine::Button* spinButton = nullptr;
  engine::Button* infoButton = nullptr;
  engine::Button* autoSpinStopButton = nullptr;
  engine::Button* autoSpinPanelCloseButton = nullptr;
  engine::SceneObject* freeSpinCounter = nullptr;
  engine::SceneObject* autoSpinPanel = nullptr;
  RequestedForAutoSpinState requestedForAutoSpinState = RequestedForAutoSpinState::None;
  bool isFreeSpinMode = false;
  bool isAutoSpinMode = false;

  static inline engine::Event<> OnAutoSpinStopped;
  static inline engine::Event<> OnSpinManuallyStopping;
  static inline engine::Event<> OnStoppingAnimationManually;

  bool isAnimationPlaying() const { return isAnimationPlaying_; }

  // Locks / unlocks spin, bet, max and info buttons.
  void DisableAllControlls();
  void EnableAllControlls();
  // Shows the free spins left.
  void UpdateLeftFreeSpinCount(int32_t leftFreeSpin);
  // Counts the win text up by `winAmount` over `duration` seconds, then calls OnCompleted.
  void AddTotalWinAmount(int64_t winAmount, float duration, std::function<void()> OnCompleted);
  // The spin button went down: starts the hold timer for the auto-spin picker.
  void StartRequestingAutoPlay();
  // The spin button went up: cancels the hold timer.
  void StopRequestingAutoPlay();
  // The picker's close button and the back key: no auto-spin request, the picker hidden.
  void ClosePicker();
  // Opens the theme's rules view.
  void OnClickInfoButton();
  // The click sound of the slot buttons.
  void PlayClickSound();
  // Refreshes bet, ways and stake texts.
  void UpdateUI();
  // The spin button's click.
  void Spin();
  // The bet button.
  void CyclePayAmount();
  // The max-bet button.
  void CalculateMaxPay();
  // The stop button (also when the game ends an auto-spin series).
  void StopAutoSpin();

 protected:
  void OnEnable() override;
  void OnStart() override;
  void OnUpdate() override;
  void OnDisable() override;

 private:
  void OnSpinStarted();
  void OnSpinStopped();
  void OnSpinComplete();
  void OnUserTotalGCUpdated(int64_t oldCoins, int64_t newCoins, bool forced);
  bool BetButtonsMayWork(const BaseSlotGame& game) const;
  void OnAutoSpinSelected(int32_t count);
  void OnAutoSpinStarted(int32_t left);
  void ShowTotalWinAmount(int64_t total);
  void OnFreeSpinStarted();
  void OnFreeSpinEnded();
  void OnAnimationStarted();
  void OnAnimationCompleted();
  void CountWinText(int64_t from, int64_t to, float seconds, std::function<void()> done);
  int64_t ShownWin() const;

  bool isAnimationPlaying_ = false;
  bool spinHeld_ = false;
  int64_t shownWin_ = 0;
};

}  // namespace Game::SlotEngine
