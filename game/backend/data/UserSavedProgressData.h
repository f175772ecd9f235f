#pragma once
#include <cstdint>

#include "game/progression/SavedProgress.h"

namespace Game::Networking::PlayFab::Data {

// A progress record read from the backend, as handed to its readers.
struct UserSavedProgressData {
  int32_t UserId = 0;  // left 0 by this client
  Modules::User::SavedProgress SavedProgress;
  int32_t LeaderboardRewardRank = 0;  // left 0
};

}  // namespace Game::Networking::PlayFab::Data
