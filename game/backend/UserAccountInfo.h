#pragma once
#include <string>

namespace Game::Networking::PlayFab {

// The account-info record of the service.
struct UserAccountInfo {
  std::string PlayFabId;
  std::string CustomId;  // empty once unlinked
  std::string DisplayName;
  std::string Created;  // ISO text
};

}  // namespace Game::Networking::PlayFab
