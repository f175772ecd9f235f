/*
 * Formats a failure as one line, for example "AccountNotFound (1001): no such user".
 */
#include "game/backend/PlayFabError.h"

namespace Game::Networking::PlayFab {

std::string PlayFabError::GenerateErrorReport() const {
  return error + " (" + std::to_string(code) + "): " + errorMessage;
}

}  // namespace Game::Networking::PlayFab
