#pragma once

namespace Game::Modules::Auth {

// Whether the Facebook features are offered (the settings view reads it). Off by default: this
// platform has no Facebook SDK, so a link could never succeed.
struct FacebookSettingsData {
  bool facebookLoginEnabled = false;
};

}  // namespace Game::Modules::Auth
