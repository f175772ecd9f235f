// Checks a screenshot: it must exist, and be neither blank nor a single colour. Prints one line
// with what it found; exits 0 when the picture passes.
#include <algorithm>
#include <cstdio>
#include <string>
#include <unordered_map>

#include "engine/backends/sdl/SdlImage.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: smoke_screenshot_check PICTURE.png\n");
    return 2;
  }
  engine::SdlImage::Pixels pixels;
  std::string error;
  if (!engine::SdlImage::Read(argv[1], pixels, error)) {
    std::fprintf(stderr, "screenshot check: cannot read %s: %s\n", argv[1], error.c_str());
    return 1;
  }
  // Colours counted at 5 bits a channel, so antialiasing noise does not inflate the count.
  std::unordered_map<uint32_t, size_t> counts;
  for (uint32_t p : pixels.rgba) ++counts[(p & 0x00F8F8F8u)];
  size_t top = 0;
  for (const auto& [colour, n] : counts) top = std::max(top, n);
  const double share = pixels.rgba.empty() ? 1.0 : static_cast<double>(top) / pixels.rgba.size();
  std::printf("screenshot check: %dx%d, %zu colours, most common covers %.1f%%\n", pixels.width,
              pixels.height, counts.size(), share * 100);
  if (pixels.width < 64 || pixels.height < 64) return std::puts("too small"), 1;
  if (counts.size() < 200) return std::puts("blank or nearly a single colour"), 1;
  if (share > 0.6) return std::puts("one colour covers most of it"), 1;
  return 0;
}
