#pragma once
#include <string>

#include "Image.h"

namespace lumora::bake {

// PNG output through SDL_image; the bytes depend only on the pixels (no time stamps).
class PngFile {
 public:
  // Loads the PNG codec; call once before writing from several threads.
  static void Init();
  // Writes the picture; throws BakeError on failure.
  static void Write(const std::string& path, const Image& img);
  // Reads a PNG's pixel size; throws BakeError when it cannot be read.
  static std::pair<int, int> ReadSize(const std::string& path);
};

}  // namespace lumora::bake
