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
//
// With SDL's software renderer, scaling while blending is the slow path, so pictures drawn at
// the same size on consecutive frames are scaled once (smoothly) and kept at that size; opaque
// pictures are copied without blending.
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
  // Pre-scaled copies kept (software renderer).
  size_t ScaledCount() const { return scaled_.size(); }

 private:
  struct Texture {
    SDL_Texture* texture = nullptr;
    SDL_Surface* pixels = nullptr;  // ARGB8888 copy, kept by the software renderer for scaling
    int width = 0, height = 0;
    uint64_t id = 0;      // 0: not scalable (white, text)
    bool opaque = false;  // every pixel has full alpha
  };
  struct ScaledKey {
    uint64_t id;
    int sx, sy, sw, sh, dw, dh;
    uint32_t tint;  // colour and alpha baked into the copy
    int angle;      // hundredths of a degree the copy is turned by
    bool operator==(const ScaledKey&) const = default;
  };
  struct ScaledHash {
    size_t operator()(const ScaledKey& k) const;
  };
  struct Scaled {
    SDL_Texture* texture = nullptr;
    uint64_t lastUsed = 0;
  };

  const Texture& TextureFor(const Sprite* sprite);
  void DrawItem(const engine::DrawItem& item);
  // Draws the `src` part of `tex` (texture pixels) over `local` (item units). `whole` says the
  // piece is the item's only one, so a rotated copy cannot leave seams against neighbours.
  void DrawPiece(const engine::DrawItem& item, const Texture& tex, SDL_Rect src, Rect local,
                 Color color, bool flipX, bool flipY, bool whole = false);
  void DrawSolid(const engine::DrawItem& item);
  void DrawSliced(const engine::DrawItem& item, const Texture& tex);
  void DrawFilled(const engine::DrawItem& item, const Texture& tex);
  void DrawRadial(const engine::DrawItem& item, const Texture& tex);
  void DrawText(const engine::DrawItem& item);
  void ApplyClip(const engine::DrawItem& item);
  // A copy of part of `tex` scaled to dw × dh with `tint` (0xAARRGGBB) multiplied in, once the
  // same copy is asked for on two frames running.
  SDL_Texture* Prescaled(const Texture& tex, SDL_Rect src, int dw, int dh, uint32_t tint);
  // The same, turned by `degrees` (clockwise on screen) into its bounding box of bw × bh.
  SDL_Texture* Prerotated(const Texture& tex, SDL_Rect src, int dw, int dh, uint32_t tint,
                          float degrees, int& bw, int& bh);
  // Whether a copy for `key` should be made now (asked for on an earlier frame too).
  bool WorthACopy(const ScaledKey& key);
  void EvictScaled();
  Vec2 ToPixels(const Affine& m, Vec2 local) const { return fit_.ToPixels(m.Apply(local)); }

  SDL_Renderer* renderer_;
  SdlText& text_;
  bool software_ = false;
  ScreenFit fit_;
  std::unordered_map<uint64_t, Texture> textures_;
  std::unordered_map<ScaledKey, Scaled, ScaledHash> scaled_;
  std::unordered_map<ScaledKey, uint64_t, ScaledHash> asked_;  // sizes asked for once: frame
  Texture white_;
  SDL_Rect clip_{};
  bool clip_valid_ = false;
  int drawn_ = 0;
  uint64_t frame_ = 0;
  int scaled_this_frame_ = 0;
};

}  // namespace engine
