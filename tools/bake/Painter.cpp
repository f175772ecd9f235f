/*
 * Paints one shape layer by taking the shape's signed distance, negative inside, at pixel centres
 * and turning it into coverage. The shadow gets its own pass over the moved shape; then the style
 * is read into locals and a second pass lays glow, fill, inner shade, gloss and stroke over a
 * pixel in turn. Colour reaches the image through put, which applies opacity and the blend mode.
 */
#include "Painter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "Paint.h"

namespace lumora::bake {

namespace {
// A one-pixel soft edge centred on the outline: d = -0.5 gives 1, 0 gives 0.5 and 0.5 gives 0.
float Cover(float d) {
  return std::clamp(0.5f - d, 0.0f, 1.0f);
}
float Smooth(float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  return t * t * (3 - 2 * t);
}
}  // namespace

// Hashes the coordinates and seed with unsigned arithmetic, which wraps instead of overflowing,
// then maps the low 16 bits, 0..65535, onto -1..1.
float Painter::Noise(int x, int y, int seed) {
  uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u +
               static_cast<uint32_t>(seed) * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  h ^= h >> 16;
  return (h & 0xffff) / 32767.5f - 1.0f;
}

void Painter::Draw(Image& img, const Shape& shape, const Params& style) {
  const float opacity = style.Num("opacity", 1);
  const bool add = style.Str("blend", "normal") == "add";
  if (style.Has("blend") && !add && style.Str("blend") != "normal") {
    style.Fail("\"blend\" must be \"normal\" or \"add\"");
  }
  auto put = [&](int x, int y, const Color& c, float cov) {
    if (add) {
      img.Add(x, y, c, cov * opacity);
    } else {
      img.Blend(x, y, c, cov * opacity);
    }
  };
  const Rect b = shape.Bounds();
  float margin = 2;

  // Shadow: the shape moved and softened.
  if (style.Has("shadow")) {
    const Params sp = style.Child("shadow");
    const float dx = sp.Num("dx", 0), dy = sp.Num("dy", 6),
                blur = std::max(1.0f, sp.Num("blur", 10));
    const Color c = sp.Col("color", Color{0, 0, 0, 0.5f});
    const Shape moved = shape.Moved(dx, dy);
    const Rect mb = moved.Bounds();
    const int x0 = static_cast<int>(std::floor(mb.x - blur)),
              y0 = static_cast<int>(std::floor(mb.y - blur));
    const int x1 = static_cast<int>(std::ceil(mb.x + mb.w + blur)),
              y1 = static_cast<int>(std::ceil(mb.y + mb.h + blur));
    for (int y = std::max(0, y0); y < std::min(img.Height(), y1); ++y) {
      for (int x = std::max(0, x0); x < std::min(img.Width(), x1); ++x) {
        const float d = moved.Distance(x + 0.5f, y + 0.5f);
        // With blur 10 the shadow is full 5 pixels inside the moved edge, half on it and gone 5
        // pixels outside.
        put(x, y, c, 1 - Smooth((d + blur / 2) / blur));
      }
    }
  }

  float glowR = 0;
  Color glowC;
  if (style.Has("glow")) {
    const Params gp = style.Child("glow");
    glowR = std::max(1.0f, gp.Num("radius", 16));
    glowC = gp.Col("color", Color{1, 1, 1, 1}).WithAlpha(gp.Num("strength", 1));
    // Both the pixel range and the early skip below use margin, so it must cover the halo.
    margin = std::max(margin, glowR + 1);
  }
  bool hasFill = style.Has("fill");
  Paint fill = hasFill ? Paint::FromJson(style.Json().at("fill"), style) : Paint();
  if (hasFill && !fill.HasOwnBox()) fill.SetBox(b);
  const float grain = style.Num("grain", 0);
  const int grainSeed = style.Int("seed", 7);

  float innerW = 0;
  Color innerC;
  if (style.Has("inner")) {
    const Params ip = style.Child("inner");
    innerW = std::max(1.0f, ip.Num("width", 8));
    innerC = ip.Col("color", Color{0, 0, 0, 0.35f});
  }
  float glossA = 0, glossInset = 0, glossH = 0.5f;
  if (style.Has("gloss")) {
    if (style.Json().at("gloss").is_number()) {
      glossA = style.Num("gloss");
      // A bare number sets just the strength; the inset is then 6% of the shorter side.
      glossInset = std::min(b.w, b.h) * 0.06f;
    } else {
      const Params gp = style.Child("gloss");
      glossA = gp.Num("alpha", 0.4f);
      glossInset = gp.Num("inset", std::min(b.w, b.h) * 0.06f);
      glossH = gp.Num("height", 0.5f);
    }
  }
  float strokeW = 0;
  Paint strokeP;
  if (style.Has("stroke")) {
    const Params sp = style.Child("stroke");
    strokeW = sp.Num("width", 4);
    strokeP =
        sp.Has("fill") ? Paint::FromJson(sp.Json().at("fill"), sp) : Paint::Solid({1, 1, 1, 1});
    if (!strokeP.HasOwnBox()) strokeP.SetBox(b);
  }

  // Clipped to the image, as Pixel does no range check of its own.
  const int x0 = std::max(0, static_cast<int>(std::floor(b.x - margin)));
  const int y0 = std::max(0, static_cast<int>(std::floor(b.y - margin)));
  const int x1 = std::min(img.Width(), static_cast<int>(std::ceil(b.x + b.w + margin)));
  const int y1 = std::min(img.Height(), static_cast<int>(std::ceil(b.y + b.h + margin)));
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      const float px = x + 0.5f, py = y + 0.5f;
      const float d = shape.Distance(px, py);
      if (d > margin) continue;
      if (glowR > 0 && d > -1) {
        // The halo falls off with the square, so at half the radius a quarter is left; Cover(-d)
        // keeps it off the shape's inside.
        const float t = 1 - std::clamp(d / glowR, 0.0f, 1.0f);
        put(x, y, glowC, t * t * Cover(-d));
      }
      const float cov = Cover(d);
      if (cov <= 0) continue;
      if (hasFill) {
        Color c = fill.At(px, py);
        if (grain > 0) {
          // One value for the three channels changes brightness without adding coloured specks.
          const float n = Noise(x, y, grainSeed) * grain;
          c.r = std::clamp(c.r + n, 0.0f, 1.0f);
          c.g = std::clamp(c.g + n, 0.0f, 1.0f);
          c.b = std::clamp(c.b + n, 0.0f, 1.0f);
        }
        put(x, y, c, cov);
      }
      // Full at the edge and zero at innerW inside: with width 8, half is left at a depth of 4.
      if (innerW > 0) put(x, y, innerC, cov * Smooth(1 + d / innerW));
      if (glossA > 0 && py < b.y + b.h * glossH) {
        // The gloss weight drops from 1 at the top to 0.3 at the cut-off height, on a shape shrunk
        // by glossInset.
        const float fade = 1 - (py - b.y) / (b.h * glossH);
        put(x, y, {1, 1, 1, glossA}, Cover(d + glossInset) * (0.3f + 0.7f * Smooth(fade)));
      }
      if (strokeW > 0) {
        // The stroke lies inside the outline: width 4 spans d from -4 to 0, and cov softens its
        // outer side.
        const float sc = std::clamp(0.5f - (-d - strokeW), 0.0f, 1.0f) * cov;
        if (sc > 0) put(x, y, strokeP.At(px, py), sc);
      }
    }
  }
}

}  // namespace lumora::bake
