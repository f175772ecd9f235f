#pragma once
#include <cstdint>

namespace Game::GlobalConstants {

// Kind of sound played.
enum class SoundCategory : int32_t {
  BGM = 0,
  UISound = 1,
  VFX = 2,
};

}  // namespace Game::GlobalConstants
