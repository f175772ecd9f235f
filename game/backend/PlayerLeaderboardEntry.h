#pragma once
#include <cstdint>
#include <string>

namespace Game::Networking::PlayFab {

// One row of the "Earned GC" leaderboard.
struct PlayerLeaderboardEntry {
  int32_t Position = 0;  // 0-based
  std::string PlayFabId;
  std::string DisplayName;
  int32_t StatValue = 0;
};

}  // namespace Game::Networking::PlayFab
