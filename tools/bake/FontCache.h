#pragma once
#include <map>
#include <mutex>
#include <string>
#include <tuple>

#include "Image.h"
#include "Mask.h"

typedef struct _TTF_Font TTF_Font;

namespace lumora::bake {

// Opens fonts by catalogue key and renders text masks and colour emoji; safe to share between
// bake threads (rendering is serialised, SDL_ttf is not thread-safe).
class FontCache {
 public:
  // fontDir is prefixed to relative font paths; files maps catalogue keys to paths.
  FontCache(std::string fontDir, std::map<std::string, std::string> files);
  ~FontCache();
  FontCache(const FontCache&) = delete;
  FontCache& operator=(const FontCache&) = delete;

  struct TextMask {
    Mask mask;
    int offset = 0;  // how far the mask reaches out on each side (the outline width)
  };
  // Renders the lines of text (split at '\n', each centred, or left/right aligned) at a point
  // size; outline > 0 renders the stroked glyphs instead. Throws BakeError for unknown keys.
  TextMask Text(const std::string& key, int size, const std::string& text, int outline,
                const std::string& align);
  // The width and height text would take at that size.
  std::pair<int, int> Measure(const std::string& key, int size, const std::string& text);
  // The colour picture of one emoji (any UTF-8 sequence), at the font's bitmap size.
  Image Emoji(const std::string& key, const std::string& sequence);
  // Whether the key names a font of the catalogue.
  bool Knows(const std::string& key) const { return files_.count(key) > 0; }

 private:
  TTF_Font* Open(const std::string& key, int size, int outline);
  std::string dir_;
  std::map<std::string, std::string> files_;
  std::map<std::tuple<std::string, int, int>, TTF_Font*> fonts_;
  std::map<std::pair<std::string, std::string>, Image> emoji_;
  std::mutex mutex_;
};

}  // namespace lumora::bake
