#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// Nine-slice borders in sprite pixels: the parts that keep their size when a panel stretches.
struct SpriteBorder {
  float left = 0, top = 0, right = 0, bottom = 0;
  bool Any() const { return left > 0 || top > 0 || right > 0 || bottom > 0; }
  constexpr bool operator==(const SpriteBorder&) const = default;
};

// A picture by name: its size in pixels, optional nine-slice borders, and where its pixels come
// from (a PNG file, or RGBA pixels made in code). Backends turn it into a texture when drawn.
struct Sprite {
  std::string name;
  int width = 0;
  int height = 0;
  SpriteBorder border;
  std::filesystem::path file;                           // empty for sprites made in code
  std::shared_ptr<const std::vector<uint32_t>> pixels;  // 0xAABBGGRR (RGBA bytes), row by row
  bool placeholder = false;                             // stands in for a file that is not there
  uint64_t id = 0;                                      // unique per sprite, for texture caches
};

}  // namespace engine
