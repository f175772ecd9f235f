#pragma once
#include <string>

namespace Game::Modules::Auth::Base {

// What a sign-in provider hands to the backend login.
struct BaseLoginResponse {
  std::string idToken;
  std::string userName;
  std::string email;
};

}  // namespace Game::Modules::Auth::Base
