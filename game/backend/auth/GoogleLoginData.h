#pragma once
#include <string>

namespace Game::Modules::Auth {

// Settings of a Google sign-in, which this game does not perform; kept for the login manager's
// scene data and not read.
struct GoogleLoginData {
  std::string WEB_CLIENT_ID;
};

}  // namespace Game::Modules::Auth
