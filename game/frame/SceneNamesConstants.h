#pragma once

namespace Game::GlobalConstants {

// Names of the game's scenes. "Init" is the one the app starts with; no code loads it by name.
struct SceneNamesConstants {
  static constexpr const char* INIT = "Init";
  static constexpr const char* LOGIN = "Login";
  static constexpr const char* MENU = "Menu";
  static constexpr const char* GRILL_KING = "GrillKing";
  static constexpr const char* FIESTA_PARADE = "FiestaParade";
  static constexpr const char* BREW_HAUL = "BrewHaul";
};

}  // namespace Game::GlobalConstants
