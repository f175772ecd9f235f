#pragma once
#include <cstdint>
#include <string>

namespace Game::Sdk {

// Ids the SDKs stamp on what they send.
struct EventIds {
  // A random version-4 UUID ("xxxxxxxx-xxxx-4xxx-yxxx-xxxxxxxxxxxx"); thread-safe.
  static std::string NewUuid();
  // Milliseconds since the Unix epoch on the game's calendar clock.
  static int64_t NowMs();
};

}  // namespace Game::Sdk
