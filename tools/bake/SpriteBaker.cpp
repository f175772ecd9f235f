/*
 * Turns one JSON sprite recipe into a picture by painting its layers in list order onto a single
 * image, later ones on top. Bake checks the recipe and hands the layers to DrawLayer, which picks
 * a drawing routine by "op"; groups, scatters and repeats call DrawLayer again for their children,
 * so these can nest. Emoji and other sprites end in DrawPicture, which scales, turns and decorates
 * a finished picture, while text is rendered to masks and placed by its visible ink. Wrong recipes
 * are reported through Params, whose location string grows with the nesting. Scatter draws its
 * random numbers from a seeded generator, so a recipe gives the same layout on each run.
 */
#include "SpriteBaker.h"

#include <algorithm>
#include <cmath>

#include "BakeError.h"
#include "ColorAdjust.h"
#include "Paint.h"
#include "Painter.h"
#include "Rng.h"
#include "SceneryOps.h"
#include "Shape.h"

namespace lumora::bake {

namespace {

// Composites a mask at (ox, oy) with a paint, which may be a gradient over box.
void FillMaskPaint(Image& img, const Mask& m, int ox, int oy, Paint paint, const Rect& box,
                   float opacity) {
  // The paint is a by-value copy, so setting its box here leaves the caller's paint as it was. A
  // box given in the recipe wins over the one passed in.
  if (!paint.HasOwnBox()) paint.SetBox(box);
  for (int y = 0; y < m.Height(); ++y) {
    for (int x = 0; x < m.Width(); ++x) {
      const float v = m.At(x, y);
      // The half pixel samples the gradient at the pixel's centre.
      if (v > 0) img.Blend(ox + x, oy + y, paint.At(ox + x + 0.5f, oy + y + 0.5f), v * opacity);
    }
  }
}

// Blurs a copy of the mask (grown by grow pixels first) and composites it in one colour.
void SoftMask(Image& img, const Mask& m, int ox, int oy, float grow, int blur, const Color& c,
              bool add) {
  // Growing and blurring spread coverage outwards, so the mask first gets an empty margin to
  // spread into. With blur 16 and grow 4.8 the margin is 16 + 5 + 2 = 23 pixels, and the result is
  // drawn 23 pixels further up and left to stay aligned.
  const int pad = blur + static_cast<int>(std::ceil(grow)) + 2;
  Mask s = m.Padded(pad);
  if (grow > 0) s.Dilate(grow);
  s.Blur(blur);
  for (int y = 0; y < s.Height(); ++y) {
    for (int x = 0; x < s.Width(); ++x) {
      const float v = s.At(x, y);
      if (v <= 0) continue;
      if (add) {
        img.Add(ox - pad + x, oy - pad + y, c, v);
      } else {
        img.Blend(ox - pad + x, oy - pad + y, c, v);
      }
    }
  }
}

// Bounds of the visible pixels in a mask; both ends are inclusive, so a width is x1 - x0 + 1.
struct Ink {
  int x0, y0, x1, y1;
};

// Starts from inverted bounds that the first visible pixel corrects. Coverage up to 0.02 is
// ignored, so faint fringes do not shift the placement. A mask without ink yields all zeros, which
// callers see as a box of one pixel.
Ink InkOf(const Mask& m) {
  Ink k{m.Width(), m.Height(), -1, -1};
  for (int y = 0; y < m.Height(); ++y) {
    for (int x = 0; x < m.Width(); ++x) {
      if (m.At(x, y) > 0.02f) {
        k.x0 = std::min(k.x0, x);
        k.y0 = std::min(k.y0, y);
        k.x1 = std::max(k.x1, x);
        k.y1 = std::max(k.y1, y);
      }
    }
  }
  if (k.x1 < 0) k = {0, 0, 0, 0};
  return k;
}

// Sets an item's geometry for a placement at (x, y) with size s (scatter and repeat).
nlohmann::json Place(const nlohmann::json& item, const Params& where, float x, float y, float s,
                     float rotate) {
  // Works on a copy, since the same item description is placed again for the next position.
  nlohmann::json j = item;
  const std::string op = j.value("op", "");
  const float aspect = j.value("aspect", 1.0f);
  if (op == "circle" || op == "ring") {
    // Keeps the ring's proportions at the new size: an item with r 20 and width 5 has ratio 0.25,
    // so at s = 16 it becomes r 8 and width 2. The width does not drop below one pixel.
    const float ratio = j.contains("width") && j.contains("r")
                            ? j["width"].get<float>() / j["r"].get<float>()
                            : 0.3f;
    j["center"] = {x, y};
    j["r"] = s / 2;
    if (op == "ring") j["width"] = std::max(1.0f, s / 2 * ratio);
  } else if (op == "star") {
    const float ratio = j.value("innerRatio", 0.45f);
    j["center"] = {x, y};
    j["outer"] = s / 2;
    j["inner"] = s / 2 * ratio;
  } else if (op == "rrect" || op == "ellipse" || op == "emoji" || op == "text" || op == "sprite" ||
             op == "firework" || op == "cloud") {
    // Here s is the height and "aspect" widens the box: s = 20 with aspect 1.5 gives a 30 x 20
    // rectangle centred on (x, y).
    j["rect"] = {x - s * aspect / 2, y - s / 2, s * aspect, s};
    if (op == "firework") {
      j["center"] = {x, y};
      j["r"] = s / 2;
    }
  } else if (op == "line") {
    // Lines are laid out vertically with length s; their direction comes from "rotate" below.
    const float len = s / 2;
    j["from"] = {x, y - len};
    j["to"] = {x, y + len};
  } else {
    where.Fail("cannot place items of op \"" + op + "\"");
  }
  // The placement angle is added to the item's own angle, so a tilted item keeps its tilt.
  j["rotate"] = j.value("rotate", 0.0f) + rotate;
  return j;
}

}  // namespace

SpriteBaker::SpriteBaker(FontCache& fonts, Resolver resolver)
    : fonts_(fonts), resolver_(std::move(resolver)) {}

Image SpriteBaker::Bake(const std::string& name, const nlohmann::json& recipe) {
  const Params p(recipe, "sprite '" + name + "'");
  const auto size = p.Nums("size");
  // Checked before the image is allocated, which bounds its memory. Fractions pass and are cut off
  // below, so 64.9 becomes 64.
  if (size.size() != 2 || size[0] < 1 || size[1] < 1 || size[0] > 4096 || size[1] > 4096) {
    p.Fail("\"size\" must be [w, h] between 1 and 4096");
  }
  Image img(static_cast<int>(size[0]), static_cast<int>(size[1]));
  // The test for presence must come first, because indexing a const JSON object by a missing key
  // is undefined in nlohmann::json.
  if (!recipe.contains("layers") || !recipe["layers"].is_array()) p.Fail("missing \"layers\" list");
  int i = 0;
  for (const auto& layer : recipe["layers"]) {
    // Read only to label errors; a layer that is not an object gets "?" and is then rejected by
    // DrawLayer.
    const std::string op = layer.is_object() ? layer.value("op", std::string("?")) : "?";
    DrawLayer(img, Params(layer, p.Where() + " layer " + std::to_string(i) + " (" + op + ")"));
    ++i;
  }
  return img;
}

void SpriteBaker::DrawLayer(Image& img, const Params& layer) {
  if (!layer.Json().is_object()) layer.Fail("a layer must be an object");
  const std::string op = layer.Str("op");
  // Shape ops are tried first and scenery ops last, because SceneryOps::Draw both draws and
  // reports whether it knew the op; its false is what makes an op unknown.
  if (Shape::IsShapeOp(op)) {
    Painter::Draw(img, Shape::FromLayer(op, layer), layer);
  } else if (op == "text") {
    DrawText(img, layer);
  } else if (op == "emoji") {
    DrawEmoji(img, layer);
  } else if (op == "sprite") {
    DrawSprite(img, layer);
  } else if (op == "scatter") {
    DrawScatter(img, layer);
  } else if (op == "repeat") {
    DrawRepeat(img, layer);
  } else if (op == "group") {
    if (!layer.Has("layers") || !layer.Json()["layers"].is_array())
      layer.Fail("missing \"layers\"");
    // With "clip" {rect, radius} the group is drawn apart and kept only inside that rounded
    // rectangle: scenery that fills to the edges then follows a card's rounded corners.
    const bool clipped = layer.Has("clip");
    // The separate image has the full canvas size, so the children use the same coordinates
    // whether or not the group is clipped.
    Image apart = clipped ? Image(img.Width(), img.Height()) : Image();
    Image& target = clipped ? apart : img;
    int i = 0;
    for (const auto& l : layer.Json()["layers"]) {
      DrawLayer(target, Params(l, layer.Where() + "." + std::to_string(i++)));
    }
    if (clipped) {
      const Params c = layer.Child("clip");
      const Shape clip = Shape::RoundRect(c.RectOf("rect", {0, 0, static_cast<float>(img.Width()),
                                                            static_cast<float>(img.Height())}),
                                          c.Num("radius", 0));
      for (int y = 0; y < img.Height(); ++y) {
        for (int x = 0; x < img.Width(); ++x) {
          // Turns signed distance into edge coverage over one pixel: -0.5 or deeper inside gives
          // 1, exactly on the edge gives 0.5, and 0.5 or more outside gives 0.
          const float cov = std::clamp(0.5f - clip.Distance(x + 0.5f, y + 0.5f), 0.0f, 1.0f);
          if (cov > 0) img.BlendPremul(x, y, apart.Pixel(x, y), cov);
        }
      }
    }
  } else if (!SceneryOps::Draw(img, op, layer, fonts_)) {
    layer.Fail("unknown op \"" + op + "\"");
  }
}

// Settles the font size first, then measures the rendered ink to find the position, and finally
// paints from back to front: glow, shadow, outline, fill, gloss. The effects behind the text use
// the outlined silhouette when there is one.
void SpriteBaker::DrawText(Image& img, const Params& p) {
  const std::string text = p.Str("text");
  const std::string font = p.Str("font", "sans-bold");
  if (!fonts_.Knows(font)) p.Fail("unknown font \"" + font + "\"");
  int size = p.Int("size", 48);
  const Rect r =
      p.RectOf("rect", {0, 0, static_cast<float>(img.Width()), static_cast<float>(img.Height())});
  const std::string align = p.Str("align", "center"), valign = p.Str("valign", "center");
  int outline = 0;
  Paint outlinePaint = Paint::Solid({0, 0, 0, 1});
  if (p.Has("outline")) {
    const Params o = p.Child("outline");
    outline = std::max(1, static_cast<int>(o.Num("width", 4)));
    if (o.Has("fill")) outlinePaint = Paint::FromJson(o.Json().at("fill"), o);
  }
  // Shrink to fit the rectangle (ink height is about 0.75 of the line height).
  if (p.Bool("fit", true)) {
    // Each pass scales the size by the tighter ratio and measures again, since glyph sizes do not
    // scale exactly. Size 48 with text 200 wide in a 150 wide rectangle, and height to spare,
    // gives 0.75 and so size 36. Taking at least one point off per pass guarantees progress; at
    // size 6 the loop stops even if the text still overflows.
    for (int guard = 0; guard < 40 && size > 6; ++guard) {
      auto [w, h] = fonts_.Measure(font, size, text);
      const float fx = r.w / std::max(1, w + 2 * outline),
                  fy = r.h / std::max(1.0f, h * 0.8f + 2 * outline);
      if (fx >= 1 && fy >= 1) break;
      size = std::max(6, std::min(size - 1, static_cast<int>(size * std::min(fx, fy))));
    }
  }
  // Placement uses the ink of the plain glyphs rather than the mask's size, so blank space around
  // the letters does not push the text off centre.
  const auto fill = fonts_.Text(font, size, text, 0, align);
  const Ink ink = InkOf(fill.mask);
  const int inkW = ink.x1 - ink.x0 + 1, inkH = ink.y1 - ink.y0 + 1;
  // Centring needs no outline term because the stroke adds the same on both sides; the edge
  // alignments below move inwards by the outline so that it stays within the rectangle.
  float left = r.x + (r.w - inkW) / 2, top = r.y + (r.h - inkH) / 2;
  if (align == "left") left = r.x + outline;
  if (align == "right") left = r.x + r.w - inkW - outline;
  if (valign == "top") top = r.y + outline;
  if (valign == "bottom") top = r.y + r.h - inkH - outline;
  // Converts the wanted ink position into the position of the mask's corner: ink wanted at 20 that
  // starts 3 pixels into the mask puts the mask at 17.
  const int ox = static_cast<int>(std::lround(left)) - ink.x0;
  const int oy = static_cast<int>(std::lround(top)) - ink.y0;
  const Rect inkBox{static_cast<float>(ox + ink.x0), static_cast<float>(oy + ink.y0),
                    static_cast<float>(inkW), static_cast<float>(inkH)};
  const float opacity = p.Num("opacity", 1);

  // Declared at this level because the reference to the outer mask below points into it and is
  // used until the effects are done.
  FontCache::TextMask stroke;
  if (outline > 0) stroke = fonts_.Text(font, size, text, outline, align);
  const Mask& outer = outline > 0 ? stroke.mask : fill.mask;
  // The stroke mask reaches further out than the fill mask by its offset on each side, so it
  // starts that much earlier: with fill at 17 and offset 4, at 13.
  const int outerX = ox - (outline > 0 ? stroke.offset : 0),
            outerY = oy - (outline > 0 ? stroke.offset : 0);

  if (p.Has("glow")) {
    const Params g = p.Child("glow");
    const float radius = g.Num("radius", 16);
    SoftMask(img, outer, outerX, outerY, radius * 0.3f, static_cast<int>(radius),
             g.Col("color", {1, 1, 1, 1}).WithAlpha(g.Num("strength", 1) * opacity),
             g.Str("blend", "normal") == "add");
  }
  if (p.Has("shadow")) {
    const Params s = p.Child("shadow");
    SoftMask(img, outer, outerX + static_cast<int>(s.Num("dx", 0)),
             outerY + static_cast<int>(s.Num("dy", 6)), s.Num("grow", 0),
             static_cast<int>(s.Num("blur", 8)), s.Col("color", {0, 0, 0, 0.6f}).WithAlpha(opacity),
             false);
  }
  if (outline > 0) {
    // An outline gradient spans the ink plus the stroke around it, not just the letters.
    const Rect ob{inkBox.x - outline, inkBox.y - outline, inkBox.w + 2 * outline,
                  inkBox.h + 2 * outline};
    FillMaskPaint(img, stroke.mask, outerX, outerY, outlinePaint, ob, opacity);
  }
  const Paint paint =
      p.Has("fill") ? Paint::FromJson(p.Json().at("fill"), p) : Paint::Solid({1, 1, 1, 1});
  FillMaskPaint(img, fill.mask, ox, oy, paint, inkBox, opacity);
  if (p.Has("gloss")) {
    const float a = p.Num("gloss");
    Mask top(fill.mask.Width(), fill.mask.Height());
    for (int y = 0; y < top.Height(); ++y) {
      // The white gloss fades from the ink's top row to half its height: with ink 40 high, a row
      // 10 pixels down has t = 0.5 and gets half the gloss strength. Multiplying by the glyph
      // coverage keeps it inside the letters.
      const float t = (y - ink.y0) / std::max(1.0f, inkH * 0.5f);
      if (t < 0 || t > 1) continue;
      for (int x = 0; x < top.Width(); ++x) top.At(x, y) = fill.mask.At(x, y) * (1 - t) * a;
    }
    img.FillMask(top, ox, oy, {1, 1, 1, opacity});
  }
}

void SpriteBaker::DrawEmoji(Image& img, const Params& p) {
  const std::string font = p.Str("font", "emoji");
  if (!fonts_.Knows(font)) p.Fail("unknown font \"" + font + "\"");
  Image e;
  try {
    e = fonts_.Emoji(font, p.Str("char"));
  } catch (const BakeError& err) {
    // The font cache is not told which layer asked, so its error is raised again with the layer's
    // location.
    p.Fail(err.what());
  }
  ColorAdjust::Apply(e, p);
  if (p.Bool("flip", false)) e = ColorAdjust::Flipped(e);
  DrawPicture(img, e, p, true);
}

// Draws the picture, scaled and turned, into a scratch image first. The glow, outline and shadow
// are derived from the alpha of that image, so they follow the rotated silhouette, and the picture
// itself goes on last.
void SpriteBaker::DrawPicture(Image& img, const Image& e, const Params& p, bool keepAspect) {
  const Rect r =
      p.RectOf("rect", {0, 0, static_cast<float>(e.Width()), static_cast<float>(e.Height())});
  // The smaller ratio makes the whole picture fit: 100 x 50 in a 200 x 200 rectangle gives 2, so
  // it is drawn 200 x 100 with 50 pixels free above and below.
  const float scale = std::min(r.w / e.Width(), r.h / e.Height());
  const float dw = keepAspect ? e.Width() * scale : r.w, dh = keepAspect ? e.Height() * scale : r.h;
  const float dx = r.x + (r.w - dw) / 2, dy = r.y + (r.h - dh) / 2;
  const float rotate = p.Num("rotate", 0);
  const float opacity = p.Num("opacity", 1);

  // Half the diagonal is the furthest a corner can get from the centre at any angle. For 60 x 80
  // it is 50, so the margin is 50 - 30 + 4 = 24 pixels on each side and no rotation cuts a corner
  // off.
  const float reach = std::sqrt(dw * dw + dh * dh) / 2;
  const int m = static_cast<int>(reach - std::min(dw, dh) / 2) + 4;
  const int bx = static_cast<int>(std::floor(dx)) - m, by = static_cast<int>(std::floor(dy)) - m;
  Image t(static_cast<int>(std::ceil(dw)) + 2 * m + 1, static_cast<int>(std::ceil(dh)) + 2 * m + 1);
  // Subtracting the whole-pixel origin keeps the fraction of the position, so a picture at 10.5 is
  // not snapped to the grid. Opacity stays 1 here because it is applied once in each composite
  // onto the canvas.
  t.Draw(e, dx - bx, dy - by, dw, dh, rotate, 1);
  const Mask a = t.Alpha();

  if (p.Has("glow")) {
    const Params g = p.Child("glow");
    const float radius = g.Num("radius", 16);
    SoftMask(img, a, bx, by, radius * 0.25f, static_cast<int>(radius),
             g.Col("color", {1, 1, 1, 1}).WithAlpha(g.Num("strength", 1) * opacity),
             g.Str("blend", "normal") == "add");
  }
  Mask outlined;
  float ow = 0;
  if (p.Has("outline")) {
    ow = p.Child("outline").Num("width", 6);
    outlined = a.Padded(static_cast<int>(std::ceil(ow)) + 1);
    outlined.Dilate(ow);
  }
  // Must match the padding given to the outlined mask above, as it moves that mask's corner back:
  // a width of 6 means 7 pixels. It is used only when there is an outline.
  const int op = static_cast<int>(std::ceil(ow)) + 1;
  if (p.Has("shadow")) {
    const Params s = p.Child("shadow");
    // The shadow is cast by the outlined silhouette when there is one; the glow above spreads from
    // the bare picture.
    const Mask& base = ow > 0 ? outlined : a;
    const int off = ow > 0 ? op : 0;
    SoftMask(img, base, bx - off + static_cast<int>(s.Num("dx", 0)),
             by - off + static_cast<int>(s.Num("dy", 6)), 0, static_cast<int>(s.Num("blur", 8)),
             s.Col("color", {0, 0, 0, 0.5f}).WithAlpha(opacity), false);
  }
  if (ow > 0) {
    const Params o = p.Child("outline");
    img.FillMask(outlined, bx - op, by - op, o.Col("color", {1, 1, 1, 1}).WithAlpha(opacity));
  }
  for (int y = 0; y < t.Height(); ++y) {
    for (int x = 0; x < t.Width(); ++x) img.BlendPremul(bx + x, by + y, t.Pixel(x, y), opacity);
  }
}

void SpriteBaker::DrawSprite(Image& img, const Params& p) {
  const std::string name = p.Str("name");
  Image src = resolver_(name);
  // The order matters: a silhouette replaces the tinted colours, hue changes still act on the
  // silhouette, and flipping comes before slicing, so the "nine" insets refer to the mirrored
  // picture.
  if (p.Has("tint")) src.Multiply(p.Col("tint"));
  if (p.Has("silhouette")) {
    // The sprite's shape in one colour (highlights and glows of set pieces).
    const Color c = p.Col("silhouette");
    for (int y = 0; y < src.Height(); ++y) {
      for (int x = 0; x < src.Width(); ++x) {
        float* px = src.Pixel(x, y);
        const float a = px[3] * c.a;
        // Pixels are premultiplied, so the colour is scaled by the new alpha: red at alpha 0.5
        // over a pixel of alpha 0.5 gives (0.25, 0, 0, 0.25).
        px[0] = c.r * a, px[1] = c.g * a, px[2] = c.b * a, px[3] = a;
      }
    }
  }
  ColorAdjust::Apply(src, p);
  if (p.Bool("flip", false)) src = ColorAdjust::Flipped(src);
  if (p.Has("nine")) {
    // Nine-slice stretch: corners keep their size, edges and centre stretch to fill "rect".
    const auto b = p.Nums("nine");
    if (b.size() != 4) p.Fail("\"nine\" must be [left, top, right, bottom]");
    const Rect r = p.RectOf("rect");
    Image out(std::max(1, static_cast<int>(std::lround(r.w))),
              std::max(1, static_cast<int>(std::lround(r.h))));
    // Cut positions in the source and the output, paired by index. A source 64 wide with insets of
    // 12 is cut at 0, 12, 52, 64; for an output 200 wide the cuts are 0, 12, 188, 200, so the
    // middle 40 pixels stretch to 176 and the corners stay 12 wide.
    const float sx[4] = {0, b[0], src.Width() - b[2], static_cast<float>(src.Width())};
    const float sy[4] = {0, b[1], src.Height() - b[3], static_cast<float>(src.Height())};
    const float dx[4] = {0, b[0], out.Width() - b[2], static_cast<float>(out.Width())};
    const float dy[4] = {0, b[1], out.Height() - b[3], static_cast<float>(out.Height())};
    for (int j = 0; j < 3; ++j) {
      for (int i = 0; i < 3; ++i) {
        const int cw = static_cast<int>(sx[i + 1] - sx[i]),
                  ch = static_cast<int>(sy[j + 1] - sy[j]);
        // Bands without extent are skipped, for example the middle column when the left and right
        // insets together use up the whole width.
        if (cw <= 0 || ch <= 0 || dx[i + 1] <= dx[i] || dy[j + 1] <= dy[j]) continue;
        // Each slice is copied into its own image, so the smooth scaling cannot mix in pixels from
        // the neighbouring slices.
        Image piece(cw, ch);
        for (int y = 0; y < ch; ++y) {
          for (int x = 0; x < cw; ++x) {
            std::copy_n(src.Pixel(static_cast<int>(sx[i]) + x, static_cast<int>(sy[j]) + y), 4,
                        piece.Pixel(x, y));
          }
        }
        out.Draw(piece, dx[i], dy[j], dx[i + 1] - dx[i], dy[j + 1] - dy[j], 0, 1);
      }
    }
    DrawPicture(img, out, p, false);
    return;
  }
  DrawPicture(img, src, p, p.Bool("keepAspect", false));
}

// Places count copies of the item at random. The sequence of draws from the generator is part of
// the result: adding, removing or reordering one changes the items that follow in existing
// sprites.
void SpriteBaker::DrawScatter(Image& img, const Params& p) {
  if (!p.Has("item") || !p.Json()["item"].is_object()) p.Fail("missing \"item\" layer");
  Rng rng(static_cast<uint64_t>(p.Int("seed", 1)));
  const int count = p.Int("count", 10);
  const Rect r =
      p.RectOf("rect", {0, 0, static_cast<float>(img.Width()), static_cast<float>(img.Height())});
  const auto size = p.Range("size", {8, 16});
  const auto rot = p.Range("rotate", {0, 0});
  const auto alpha = p.Range("alpha", {1, 1});
  std::vector<std::string> colors;
  if (p.Has("colors")) {
    p.Colors("colors");  // validates
    // The colours are kept as text because they are written back into the item's JSON, where the
    // drawing code parses them.
    for (const auto& c : p.Json()["colors"]) colors.push_back(c.get<std::string>());
  }
  std::vector<std::string> chars;
  if (p.Has("chars")) {
    for (const auto& c : p.Json()["chars"]) chars.push_back(c.get<std::string>());
  }
  for (int i = 0; i < count; ++i) {
    const float x = rng.Range(r.x, r.x + r.w), y = rng.Range(r.y, r.y + r.h);
    // A power curve keeps most items small and a few large.
    const float t = static_cast<float>(std::pow(rng.Unit(), p.Num("bias", 1)));
    // With sizes 8 to 16 and bias 2, a draw of 0.5 becomes 0.25 and gives size 10. Bias 1 spreads
    // sizes evenly, and a bias below 1 favours large items.
    const float s = size.first + (size.second - size.first) * t;
    const float angle = rng.Range(rot.first, rot.second);
    nlohmann::json j = Place(p.Json()["item"], p, x, y, s, angle);
    if (!colors.empty()) j["fill"] = colors[rng.Below(static_cast<int>(colors.size()))];
    if (!chars.empty()) j["char"] = chars[rng.Below(static_cast<int>(chars.size()))];
    j["opacity"] = j.value("opacity", 1.0f) * rng.Range(alpha.first, alpha.second);
    // Gives each firework its own seed, drawn from the scatter's generator so that it is
    // repeatable.
    if (j.value("op", "") == "firework") j["seed"] = static_cast<int>(rng.Below(100000));
    // Params keeps a reference to the JSON, so the modified item has to stay alive until DrawLayer
    // returns.
    DrawLayer(img, Params(j, p.Where() + " item " + std::to_string(i)));
  }
}

// Places count copies of one size in a regular pattern: on a circle when "center" is given,
// otherwise on a grid from "origin" by "step". A count of zero or less draws nothing, so the
// division by count below is not reached.
void SpriteBaker::DrawRepeat(Image& img, const Params& p) {
  if (!p.Has("item") || !p.Json()["item"].is_object()) p.Fail("missing \"item\" layer");
  const int count = p.Int("count", 8);
  const float size = p.Num("size", 16);
  std::vector<std::string> colors;
  if (p.Has("colors")) {
    p.Colors("colors");
    for (const auto& c : p.Json()["colors"]) colors.push_back(c.get<std::string>());
  }
  for (int i = 0; i < count; ++i) {
    float x, y, angle = 0;
    if (p.Has("center")) {
      auto [cx, cy] = p.Point("center");
      const float radius = p.Num("radius");
      const float deg = p.Num("start", 0) + 360.0f * i / count;
      const float rad = deg * 3.14159265f / 180.0f;
      // Angles start at the top and run clockwise as y points down: with 8 items and no start
      // angle, item 2 is at 90 degrees, directly right of the centre.
      x = cx + radius * std::sin(rad);
      y = cy - radius * std::cos(rad);
      if (p.Bool("orient", false)) angle = deg;
    } else {
      auto [x0, y0] = p.Point("origin");
      auto [sx, sy] = p.Point("step");
      // Without "columns" the items form a single row. The minimum of 1 avoids dividing by zero;
      // with 3 columns, item 4 lands in column 1 of row 1, counted from 0.
      const int cols = std::max(1, p.Int("columns", count));
      x = x0 + sx * (i % cols);
      y = y0 + sy * (i / cols);
    }
    nlohmann::json j = Place(p.Json()["item"], p, x, y, size, angle);
    if (!colors.empty()) j["fill"] = colors[i % colors.size()];
    DrawLayer(img, Params(j, p.Where() + " item " + std::to_string(i)));
  }
}

}  // namespace lumora::bake
