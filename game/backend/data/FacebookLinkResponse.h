#pragma once
#include <cstdint>

#include "game/progression/SavedProgress.h"

namespace Game::Networking::PlayFab::Data {

// The two progress records of a link conflict; this client never fills one (see LinkFacebook).
struct FacebookLinkResponse {
  int32_t UserId = 0;
  Modules::User::SavedProgress SavedProgress;
  Modules::User::SavedProgress LocalData;
  Modules::User::SavedProgress ServerData;
};

}  // namespace Game::Networking::PlayFab::Data
