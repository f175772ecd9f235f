#pragma once

namespace Game::Slotsim {

// The source tree's assets folder, compiled in; --assets DIR overrides it.
inline constexpr const char* kDefaultAssetsDir = SLOTSIM_DEFAULT_ASSETS;

}  // namespace Game::Slotsim
