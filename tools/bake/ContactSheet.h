#pragma once
#include <string>
#include <vector>

#include "FontCache.h"
#include "Image.h"

namespace lumora::bake {

// One picture showing every sprite as a labelled thumbnail on a checkerboard, for review.
class ContactSheet {
 public:
  struct Entry {
    std::string name;
    int width = 0, height = 0;
    Image thumb;
  };
  // The thumbnail of a sprite, fitted into cell x cell pixels.
  static Image Thumbnail(const Image& img, int cell);
  // Lays out the entries in a grid of columns.
  static Image Compose(const std::vector<Entry>& entries, FontCache& fonts, int cell, int columns);
};

}  // namespace lumora::bake
