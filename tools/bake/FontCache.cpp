/*
 * Renders text and emoji through SDL_ttf into the baker's own masks and images. Each public
 * rendering or measuring call takes the mutex, gets a font handle from Open and works with it
 * until it returns. Handles stay open until the cache is destroyed, and finished emoji are kept as
 * well, so repeated requests skip the rendering.
 */
#include "FontCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <vector>

#include "BakeError.h"

namespace lumora::bake {

namespace {
// Returns at least one line, and a trailing newline adds an empty one: "a\n" gives "a" and "".
// Blank lines therefore still take up height.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> out(1);
  for (char c : text) {
    if (c == '\n') {
      out.emplace_back();
    } else {
      out.back() += c;
    }
  }
  return out;
}

std::vector<char32_t> Codepoints(const std::string& s) {
  std::vector<char32_t> out;
  for (size_t i = 0; i < s.size();) {
    const unsigned char c = s[i];
    // The lead byte gives the sequence length, and 0x7F >> n keeps its payload bits. F0 9F 98 80
    // has n = 4 and decodes to U+1F600. The bounds test below stops a sequence cut off at the end
    // of the string from being read past it.
    const int n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    char32_t cp = n == 1 ? c : c & (0x7F >> n);
    for (int k = 1; k < n && i + k < s.size(); ++k) cp = (cp << 6) | (s[i + k] & 0x3F);
    out.push_back(cp);
    i += n;
  }
  return out;
}

// Converts a rendered surface to RGBA bytes in memory order and wraps it as an Image.
Image ToImage(SDL_Surface* s) {
  SDL_Surface* conv = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ABGR8888, 0);
  // This function owns the surface it is given. Freeing it before the check releases it on the
  // failure path too.
  SDL_FreeSurface(s);
  if (!conv) throw BakeError(std::string("SDL surface conversion failed: ") + SDL_GetError());
  SDL_LockSurface(conv);
  Image img =
      Image::FromRGBA8(static_cast<const uint8_t*>(conv->pixels), conv->w, conv->h, conv->pitch);
  SDL_UnlockSurface(conv);
  SDL_FreeSurface(conv);
  return img;
}
}  // namespace

FontCache::FontCache(std::string fontDir, std::map<std::string, std::string> files)
    : dir_(std::move(fontDir)), files_(std::move(files)) {
  if (!TTF_WasInit() && TTF_Init() != 0) {
    throw BakeError(std::string("TTF_Init failed: ") + TTF_GetError());
  }
}

// Fonts have to be closed while SDL_ttf is still initialised, so the cache must be destroyed
// before TTF_Quit is called.
FontCache::~FontCache() {
  for (auto& [k, f] : fonts_) TTF_CloseFont(f);
}

// The caller must already hold mutex_; locking it here would deadlock, as std::mutex is not
// recursive. The outline width is part of the key because it is a setting of the handle itself, so
// plain and stroked text need separate handles.
TTF_Font* FontCache::Open(const std::string& key, int size, int outline) {
  auto it = fonts_.find({key, size, outline});
  if (it != fonts_.end()) return it->second;
  auto file = files_.find(key);
  if (file == files_.end()) throw BakeError("unknown font \"" + key + "\"");
  const std::string path =
      (!file->second.empty() && file->second[0] == '/') ? file->second : dir_ + "/" + file->second;
  TTF_Font* f = TTF_OpenFont(path.c_str(), size);
  if (!f) throw BakeError("cannot open font " + path + ": " + TTF_GetError());
  TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
  if (outline > 0) TTF_SetFontOutline(f, outline);
  fonts_[{key, size, outline}] = f;
  return f;
}

std::pair<int, int> FontCache::Measure(const std::string& key, int size, const std::string& text) {
  std::lock_guard lock(mutex_);
  // Measures the plain font, so the extra reach of an outline is not included.
  TTF_Font* f = Open(key, size, 0);
  int w = 0;
  const auto lines = Lines(text);
  for (const auto& line : lines) {
    int lw = 0, lh = 0;
    if (!line.empty()) TTF_SizeUTF8(f, line.c_str(), &lw, &lh);
    w = std::max(w, lw);
  }
  return {w, TTF_FontLineSkip(f) * static_cast<int>(lines.size())};
}

FontCache::TextMask FontCache::Text(const std::string& key, int size, const std::string& text,
                                    int outline, const std::string& align) {
  std::lock_guard lock(mutex_);
  TTF_Font* f = Open(key, size, outline);
  // The line step comes from the plain font even for stroked text, so the lines of both masks keep
  // the same spacing when laid over each other.
  const int skip = TTF_FontLineSkip(Open(key, size, 0));
  std::vector<Image> rows;
  int w = 0;
  for (const auto& line : Lines(text)) {
    SDL_Surface* s = line.empty()
                         ? nullptr
                         : TTF_RenderUTF8_Blended(f, line.c_str(), SDL_Color{255, 255, 255, 255});
    // Blank lines, and lines that fail to render, become empty images that still hold their row's
    // place.
    rows.push_back(s ? ToImage(s) : Image());
    w = std::max(w, rows.back().Width());
  }
  TextMask out;
  out.offset = outline;
  int h = 1;
  for (size_t i = 0; i < rows.size(); ++i) {
    // The last line needs its full height, not just a line step: two lines with a step of 20 and a
    // height of 24 need 20 + 24 = 44.
    h = std::max(h, static_cast<int>(i) * skip + std::max(rows[i].Height(), TTF_FontHeight(f)));
  }
  out.mask = Mask(std::max(1, w), std::max(1, h));
  for (size_t i = 0; i < rows.size(); ++i) {
    const Image& r = rows[i];
    int ox = (w - r.Width()) / 2;
    if (align == "left") ox = 0;
    if (align == "right") ox = w - r.Width();
    const int oy = static_cast<int>(i) * skip;
    for (int y = 0; y < r.Height() && oy + y < h; ++y) {
      // The glyphs are rendered in white, so alpha alone carries their coverage.
      for (int x = 0; x < r.Width(); ++x) out.mask.At(ox + x, oy + y) = r.Pixel(x, y)[3];
    }
  }
  return out;
}

Image FontCache::Emoji(const std::string& key, const std::string& sequence) {
  std::lock_guard lock(mutex_);
  auto it = emoji_.find({key, sequence});
  if (it != emoji_.end()) return it->second;
  // Colour bitmap fonts have one fixed strike; Noto Color Emoji's is 109 px.
  TTF_Font* f = Open(key, 109, 0);
  for (char32_t cp : Codepoints(sequence)) {
    // The zero-width joiner, the emoji variation selector and the skin tone modifiers alter their
    // neighbours and need no glyph of their own, so they are exempt from the check.
    const bool joiner = cp == 0x200D || cp == 0xFE0F || (cp >= 0x1F3FB && cp <= 0x1F3FF);
    if (!joiner && !TTF_GlyphIsProvided32(f, cp)) {
      throw BakeError("emoji \"" + sequence + "\" is not in font \"" + key + "\"");
    }
  }
  SDL_Surface* s = TTF_RenderUTF8_Blended(f, sequence.c_str(), SDL_Color{255, 255, 255, 255});
  if (!s) throw BakeError("cannot render emoji \"" + sequence + "\": " + TTF_GetError());
  Image img = ToImage(s);
  // Trim transparent borders so emoji fit their rectangles by what is drawn.
  int x0 = img.Width(), y0 = img.Height(), x1 = -1, y1 = -1;
  // The bounds start inside out, so x1 stays at -1 if no pixel passes the threshold, which is
  // reported below as a missing emoji.
  for (int y = 0; y < img.Height(); ++y) {
    for (int x = 0; x < img.Width(); ++x) {
      if (img.Pixel(x, y)[3] > 0.02f) {
        x0 = std::min(x0, x);
        y0 = std::min(y0, y);
        x1 = std::max(x1, x);
        y1 = std::max(y1, y);
      }
    }
  }
  if (x1 < 0) throw BakeError("emoji \"" + sequence + "\" is not in font \"" + key + "\"");
  Image trimmed(x1 - x0 + 1, y1 - y0 + 1);
  for (int y = 0; y < trimmed.Height(); ++y) {
    for (int x = 0; x < trimmed.Width(); ++x) {
      std::copy_n(img.Pixel(x0 + x, y0 + y), 4, trimmed.Pixel(x, y));
    }
  }
  emoji_[{key, sequence}] = trimmed;
  return trimmed;
}

}  // namespace lumora::bake
