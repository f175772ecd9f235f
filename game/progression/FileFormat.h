#pragma once
#include <cstdint>

namespace Game::Utils {

// Format of the save file.
enum class FileFormat : int32_t {
  JSON = 0,    // "UserData.json"
  BINARY = 1,  // "UserData.Raririri"
};

}  // namespace Game::Utils
