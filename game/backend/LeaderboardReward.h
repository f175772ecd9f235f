#pragma once
#include <cstdint>
#include <string>

namespace Game::Networking::PlayFab {

// A prize the player won on a closed week's "Earned GC" leaderboard, not yet claimed.
struct LeaderboardReward {
  int64_t week = 0;       // the backend's week number, named in the claim
  std::string weekStart;  // the Monday that started it, "YYYY-MM-DD"
  int32_t rank = 0;       // 1-based
  int64_t amount = 0;     // coins
};

}  // namespace Game::Networking::PlayFab
