#pragma once
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Color.h"
#include "engine/ui/TextMetrics.h"

namespace engine {

struct TextStyle;

// Text through SDL_ttf with the DejaVu fonts: lays out rich text (runs, line breaks, word wrap,
// alignment), renders it into one texture per distinct text and keeps that texture while the
// text is drawn unchanged; textures not drawn for a while are freed. Also measures text for the
// UI layer (TextMetrics).
class SdlText : public TextMetrics {
 public:
  // Opens the fonts from `fontDir`; throws MissingAssetError naming a missing font file.
  SdlText(SDL_Renderer* renderer, std::filesystem::path fontDir);
  ~SdlText() override;
  SdlText(const SdlText&) = delete;
  SdlText& operator=(const SdlText&) = delete;

  // The default font folder: $LUMORA_FONTS_DIR, else the system's DejaVu folder.
  static std::filesystem::path DefaultFontDir();

  struct Rendered {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;          // texture pixels, shadow included
    int textWidth = 0, textHeight = 0;  // the laid-out text's box in pixels
    int originX = 0, originY = 0;       // where that box's top-left sits in the texture
    float scale = 1;                    // texture pixels per design pixel
  };
  // The texture for `style` in `color` (its alpha ignored) with its shadow baked in, laid out in
  // `boxWidth` design pixels and rasterised at `scale` pixels per design pixel. Null texture for
  // empty text.
  const Rendered& Render(const TextStyle& style, Color color, float boxWidth, float scale);
  // Frees textures not used since the last call but `keepFrames` ago; call once a frame.
  void EndFrame(int keepFrames = 90);
  // Number of cached textures (for benchmarks and checks).
  size_t CachedCount() const { return cache_.size(); }
  // Textures rendered since start (cache misses).
  uint64_t RenderCount() const { return renders_; }

  Vec2 MeasureText(const TextStyle& style, float maxWidth) override;

 private:
  struct Piece {
    std::string text;
    TTF_Font* font = nullptr;
    SDL_Color color{};
    float x = 0;
    int width = 0;
  };
  struct Line {
    std::vector<Piece> pieces;
    float width = 0;
    int ascent = 0;
    int height = 0;
  };
  struct Layout {
    std::vector<Line> lines;
    float width = 0;
    float height = 0;
  };
  struct Entry {
    Rendered rendered;
    uint64_t lastUsed = 0;
  };

  TTF_Font* Font(bool bold, bool italic, int pixels);
  Layout LayOut(const TextStyle& style, Color color, float maxWidthPx, float scale);
  // Renders the lines into a surface (1 pixel of border all round).
  SDL_Surface* Draw(const Layout& layout, const TextStyle& style);
  // A surface with `text` over its shadow; sets the text's origin in it.
  SDL_Surface* AddShadow(SDL_Surface* text, const TextStyle& style, float scale, Rendered& r);

  SDL_Renderer* renderer_;
  std::filesystem::path dir_;
  std::map<std::tuple<bool, bool, int>, TTF_Font*> fonts_;
  std::unordered_map<std::string, Entry> cache_;
  uint64_t frame_ = 0;
  uint64_t renders_ = 0;
  Rendered empty_;
};

}  // namespace engine
