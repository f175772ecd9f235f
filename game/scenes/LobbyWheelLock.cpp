/*
 * Listens for the wheel's lock only while enabled, and passes the unlock moment to the panel if
 * one is set.
 */
#include "game/scenes/LobbyWheelLock.h"

#include "engine/core/WallClock.h"
#include "game/progression/SpinTheWheelView.h"

namespace Game::Scenes {

using Modules::SpinWheel::SpinTheWheelView;

void LobbyWheelLock::OnEnable() {
  SpinTheWheelView::OnFreeSpinLocked.Add(this, &LobbyWheelLock::OnFreeSpinLocked);
}

void LobbyWheelLock::OnDisable() {
  SpinTheWheelView::OnFreeSpinLocked.Remove(this, &LobbyWheelLock::OnFreeSpinLocked);
}

void LobbyWheelLock::OnFreeSpinLocked() {
  // Adding the current time turns the wait into a point in time.
  if (panel) panel->OnSpinTheWheelLocked(engine::WallClock::Now() + SpinTheWheelView::UnlockTime());
}

}  // namespace Game::Scenes
