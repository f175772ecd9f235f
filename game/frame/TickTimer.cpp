#include "game/frame/TickTimer.h"

#include "engine/core/Time.h"
#include "game/frame/InternetConnectionStatus.h"

namespace Game::Utility {

void TickTimer::OnEnable() {
  InternetConnectionStatus::OnInternetConnectionStatusChanged.Add(
      this, &TickTimer::OnInternetConnectionStatusChanged);
}

void TickTimer::OnDisable() {
  InternetConnectionStatus::OnInternetConnectionStatusChanged.Remove(
      this, &TickTimer::OnInternetConnectionStatusChanged);
}

void TickTimer::OnInternetConnectionStatusChanged(bool connected) {
  pauseGame = !connected;
}

void TickTimer::OnUpdate() {
  if (pauseGame) return;
  tickTimer += engine::Time::DeltaTime();
  OnUpdateTick.Raise();
  // One tick per frame at most: a long frame's surplus carries over to the next frames.
  if (tickTimer >= MAX_TIMER_TICK) {
    tickTimer -= MAX_TIMER_TICK;
    OnTick.Raise();
  }
}

void TickTimer::OnFixedUpdate() {
  OnFixedUpdateTick.Raise();
}

}  // namespace Game::Utility
