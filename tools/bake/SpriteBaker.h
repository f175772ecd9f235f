#pragma once
#include <functional>
#include <string>

#include "FontCache.h"
#include "Image.h"
#include "Params.h"

namespace lumora::bake {

// Draws one sprite from its recipe: "size" [w, h] and "layers", each layer an "op" drawn in
// order (shapes, text, emoji, other sprites, scatter and repeat, and the scenery ops).
class SpriteBaker {
 public:
  // Looks up an already baked sprite by name (for the "sprite" op).
  using Resolver = std::function<Image(const std::string& name)>;

  SpriteBaker(FontCache& fonts, Resolver resolver);

  // Bakes the sprite; throws BakeError naming the sprite and layer at fault.
  Image Bake(const std::string& name, const nlohmann::json& recipe);
  // Draws one layer onto img.
  void DrawLayer(Image& img, const Params& layer);

 private:
  void DrawText(Image& img, const Params& p);
  void DrawEmoji(Image& img, const Params& p);
  void DrawSprite(Image& img, const Params& p);
  // Draws a picture fitted into "rect" with the "glow", "shadow" and "outline" of the layer.
  void DrawPicture(Image& img, const Image& picture, const Params& p, bool keepAspect);
  void DrawScatter(Image& img, const Params& p);
  void DrawRepeat(Image& img, const Params& p);
  FontCache& fonts_;
  Resolver resolver_;
};

}  // namespace lumora::bake
