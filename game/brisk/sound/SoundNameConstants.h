#pragma once

namespace Game::GlobalConstants {

// Sound names kept with the shared constants (no flow plays them by these names yet).
struct BGMNameConstants {
  static constexpr const char* BGM_MENU = "BGMMenu";
};

struct UISoundConstants {
  static constexpr const char* UI_NAV = "UINav";
  static constexpr const char* UI_CLICK = "UIClick";
};

struct VFXSoundConstants {};

}  // namespace Game::GlobalConstants
