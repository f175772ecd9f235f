#pragma once
#include <cstdint>

namespace Game::GlobalConstants {

// Login progress, for analytics.
enum class LoginStatus : int32_t {
  started = 0,
  success = 1,
  failed = 2,
};

}  // namespace Game::GlobalConstants
