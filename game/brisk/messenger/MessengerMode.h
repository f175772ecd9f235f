#pragma once
#include <cstdint>

namespace BriskTools::Messenger {

// Whether broadcasting an event nobody listens to is an error.
enum class MessengerMode : int32_t {
  DONT_REQUIRE_LISTENER = 0,
  REQUIRE_LISTENER = 1,
};

}  // namespace BriskTools::Messenger
