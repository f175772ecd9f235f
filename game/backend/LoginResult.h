#pragma once
#include <string>

namespace Game::Networking::PlayFab {

// The answer to a custom-id login.
struct LoginResult {
  std::string PlayFabId;
  bool NewlyCreated = false;
  std::string LastLoginTime;  // ISO text of the previous login; empty for the first
};

}  // namespace Game::Networking::PlayFab
