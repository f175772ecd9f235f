#pragma once
#include <string>

namespace Game::Networking::PlayFab {

// A failed backend request: the service's numeric code, its name and its message.
struct PlayFabError {
  int code = 0;
  std::string error;         // the code's name, e.g. "AccountNotFound"
  std::string errorMessage;  // the service's message

  // One line with everything known about the failure, for error lines.
  std::string GenerateErrorReport() const;

  // Codes that mean the account is gone for this client.
  static constexpr int kAccountNotFound = 1001;
  static constexpr int kProfileDoesNotExist = 1298;
  static constexpr int kAccountDeleted = 1322;
  // A failure found by the client itself (no request was answered with an error code).
  static constexpr int kClientError = -1;
};

}  // namespace Game::Networking::PlayFab
