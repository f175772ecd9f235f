#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace engine {

// Reads picture files with SDL_image, for tools and checks that need pixels without a window.
class SdlImage {
 public:
  struct Pixels {
    int width = 0, height = 0;
    std::vector<uint32_t> rgba;  // 0xAABBGGRR each (RGBA bytes), row by row
  };
  // Reads `path` (PNG and the other formats SDL_image knows); false with `error` set on failure.
  static bool Read(const std::filesystem::path& path, Pixels& out, std::string& error);
};

}  // namespace engine
