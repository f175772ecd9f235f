#pragma once
#include <SDL.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/ui/DrawList.h"
#include "engine/ui/ScreenFit.h"

namespace engine {

class SdlText;
struct Sprite;

// Draws a DrawList with an SDL_Renderer into the letterboxed design space: sprites (tinted,
// rotated, scaled, flipped), nine-slice panels, horizontal / vertical / radial fills, plain
// rectangles, texts, and masks as clip rectangles. Sprite textures are made on first use and
// kept.
class SdlRenderer {
 public:
  SdlRenderer(SDL_Renderer* renderer, SdlText& text);
  ~SdlRenderer();
  SdlRenderer(const SdlRenderer&) = delete;
  SdlRenderer& operator=(const SdlRenderer&) = delete;

  // Clears the window (bars black, the design space dark) and draws `list` with `fit`.
  void Draw(const DrawList& list, const ScreenFit& fit);
  // Items drawn by the last Draw (skipping invisible and fully clipped ones).
  int DrawnCount() const { return drawn_; }

 private:
  struct Texture {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;
  };
  const Texture& TextureFor(const Sprite* sprite);
  void DrawItem(const engine::DrawItem& item);
  // Draws the `src` part of `texture` (texture pixels) over `local` (item units).
  void DrawPiece(const engine::DrawItem& item, SDL_Texture* texture, SDL_Rect src, Rect local,
                 Color color, bool flipX, bool flipY);
  void DrawSliced(const engine::DrawItem& item, const Texture& tex);
  void DrawFilled(const engine::DrawItem& item, const Texture& tex);
  void DrawRadial(const engine::DrawItem& item, const Texture& tex);
  void DrawText(const engine::DrawItem& item);
  void ApplyClip(const engine::DrawItem& item);
  Vec2 ToPixels(const Affine& m, Vec2 local) const { return fit_.ToPixels(m.Apply(local)); }

  SDL_Renderer* renderer_;
  SdlText& text_;
  ScreenFit fit_;
  std::unordered_map<uint64_t, Texture> textures_;
  Texture white_;
  SDL_Rect clip_{};
  bool clip_valid_ = false;
  int drawn_ = 0;
};

}  // namespace engine
