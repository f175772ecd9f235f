#pragma once
#include "engine/core/WallClock.h"
#include "server/Clock.h"

namespace Game::Networking::PlayFab {

// The embedded backend's "now" is the game's wall clock, so its day-based rules (the login
// streak) see the same time as the game, frozen in tests and moved by developers.
class WallClockSource : public server::Clock {
 public:
  TimePoint Now() const override { return engine::WallClock::Now(); }
};

}  // namespace Game::Networking::PlayFab
