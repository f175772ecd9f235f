#pragma once
#include <cstdint>

namespace Game::GlobalConstants {

// Sign-in kind; stored as the "loginType" preference and in the save record, where it is a
// 16-bit unsigned value.
enum class LoginType : uint16_t {
  None = 0,
  GOOGLE = 1,
  APPLE = 2,
  FACEBOOK = 3,
  Guest = 4,
};

}  // namespace Game::GlobalConstants
