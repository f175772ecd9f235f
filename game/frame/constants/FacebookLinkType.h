#pragma once
#include <cstdint>

namespace Game::GlobalConstants {

// Where a linked account's progress is kept.
enum class FacebookLinkType : int32_t {
  Local = 1,
  Server = 2,
};

}  // namespace Game::GlobalConstants
