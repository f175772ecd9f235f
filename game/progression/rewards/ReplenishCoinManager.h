#pragma once
#include <chrono>
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"

namespace Game::Managers {

// Free coins at a fixed interval: counts the interval down (carried across scene changes and
// restarts by two stored preferences, as elapsed wall-clock time), announces when the reward is
// ready and pays it when the player claims it.
class ReplenishCoinManager : public engine::Component {
 public:
  static constexpr const char* RemainingTimeKey = "RemainingSeconds";
  static constexpr const char* LastRewardTimeKey = "LastRewardTime";

  // The reward is ready (the popup opens).
  static inline engine::Event<> OnRewardGotReady;
  // Every countdown tick, with the seconds left.
  static inline engine::Event<int32_t> onRemainingTimeUpdate;

  // The developer's shortcut (Q pays at once) works only when this is set (--dev), so that a
  // shipped game gives no coins for a key.
  static inline bool developerShortcut = false;

  int32_t RewardIntervalSeconds = 0;
  // Seconds left until the reward is ready; 0 while it is ready.
  int32_t remainingTime = 0;

  // Pays the reward and starts the next interval.
  void OnRewardColected();
  // Stores the seconds left and the time of this backup, and writes the preferences.
  void BackUpData();
  bool IsRewardReady() const { return ready_; }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnStart() override;
  void OnUpdate() override;
  void OnFocus(bool focused) override;
  void OnDestroy() override;

 private:
  engine::Routine Countdown(int32_t t);
  void StartCountdown(int32_t seconds);
  void RewardReady();
  // The wall clock was moved: forward counts as time waited, back counts nothing (as at a start).
  void OnClockMoved(std::chrono::system_clock::duration delta);

  bool started_ = false;
  bool ready_ = false;
};

}  // namespace Game::Managers
