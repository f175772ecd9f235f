/*
 * Saves pictures as PNG and reads back their size through SDL surfaces, turning library failures
 * into BakeErrors.
 */
#include "PngFile.h"

#include <SDL.h>
#include <SDL_image.h>

#include "BakeError.h"

namespace lumora::bake {

void PngFile::Init() {
  if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0) {
    throw BakeError(std::string("IMG_Init failed: ") + IMG_GetError());
  }
}

void PngFile::Write(const std::string& path, const Image& img) {
  auto bytes = img.ToRGBA8();
  // The surface borrows the buffer instead of copying it, so bytes has to stay alive until
  // SDL_FreeSurface.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(bytes.data(), img.Width(), img.Height(), 32,
                                                      img.Width() * 4, SDL_PIXELFORMAT_ABGR8888);
  if (!s) throw BakeError(std::string("cannot make surface: ") + SDL_GetError());
  const int rc = IMG_SavePNG(s, path.c_str());
  // Freed before the check so that a failed save does not leak it.
  SDL_FreeSurface(s);
  if (rc != 0) throw BakeError("cannot write " + path + ": " + IMG_GetError());
}

std::pair<int, int> PngFile::ReadSize(const std::string& path) {
  SDL_Surface* s = IMG_Load(path.c_str());
  if (!s) throw BakeError("cannot read " + path + ": " + IMG_GetError());
  std::pair<int, int> size{s->w, s->h};
  SDL_FreeSurface(s);
  return size;
}

}  // namespace lumora::bake
