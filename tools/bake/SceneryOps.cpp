/*
 * Draws ready-made scenery into a picture, with Draw choosing the method by the op's name. Hills,
 * rays, vignette and stripes compute colour and coverage pixel by pixel, while the others build
 * shapes and JSON styles in code and hand them to Painter, as a recipe layer would. Varied scenes
 * take their numbers from an Rng seeded by the recipe, so the same recipe gives the same picture.
 * That holds as long as the order of the draws stays put: one extra draw shifts the ones after it.
 */
#include "SceneryOps.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

#include "Paint.h"
#include "Painter.h"
#include "Rng.h"
#include "Shape.h"

namespace lumora::bake {

namespace {
constexpr float kPi = 3.14159265f;
using json = nlohmann::json;

float Smooth(float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  return t * t * (3 - 2 * t);
}

// Writes a colour as text because the styles built here are JSON and Paint parses colours from
// strings. Channels are clamped and rounded to 8 bits, so 0.5 becomes 127.5, then 128, written as
// 80.
std::string Hex(const Color& c) {
  char buf[16];
  auto b = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
  std::snprintf(buf, sizeof buf, "#%02x%02x%02x%02x", b(c.r), b(c.g), b(c.b), b(c.a));
  return buf;
}

// The where text travels along so that an error in a generated style still names the recipe.
void DrawShape(Image& img, const Shape& s, const json& style, const std::string& where) {
  Painter::Draw(img, s, Params(style, where));
}

Rect Full(const Image& img) {
  return {0, 0, static_cast<float>(img.Width()), static_cast<float>(img.Height())};
}
}  // namespace

// Returns false for an unknown op, with the image left untouched.
bool SceneryOps::Draw(Image& img, const std::string& op, const Params& p, FontCache& fonts) {
  if (op == "hills") {
    Hills(img, p);
  } else if (op == "rays") {
    Rays(img, p);
  } else if (op == "houses") {
    Houses(img, p);
  } else if (op == "firework") {
    Firework(img, p);
  } else if (op == "flames") {
    Flames(img, p);
  } else if (op == "bunting") {
    Bunting(img, p);
  } else if (op == "cloud") {
    Cloud(img, p);
  } else if (op == "wheel") {
    Wheel(img, p, fonts);
  } else if (op == "vignette") {
    Vignette(img, p);
  } else if (op == "stripes") {
    Stripes(img, p);
  } else if (op == "wave") {
    Wave(img, p);
  } else {
    return false;
  }
  return true;
}

// A skyline of summed sines rising above "base", filled down to "bottom".
void SceneryOps::Hills(Image& img, const Params& p) {
  const float base = p.Num("base"), bottom = p.Num("bottom", static_cast<float>(img.Height()));
  std::vector<std::array<float, 3>> waves;
  if (p.Has("waves")) {
    for (const auto& w : p.Json()["waves"]) {
      // A wave from the recipe is a triple, such as [2, 40, 0] for two cycles across the image, 40
      // pixels up and down, starting at phase 0.
      if (!w.is_array() || w.size() != 3)
        p.Fail("\"waves\" must be a list of [cycles, amplitude, phase]");
      waves.push_back({w[0].get<float>(), w[1].get<float>(), w[2].get<float>()});
    }
  } else {
    Rng rng(static_cast<uint64_t>(p.Int("seed", 1)));
    const float amp = p.Num("amp", 60);
    for (int i = 0; i < 3; ++i) {
      // Later waves are quicker and lower: amp 60 gives heights 60, 30 and 20. A braced list is
      // evaluated left to right, so the cycles are drawn before the phase whatever the compiler.
      waves.push_back({rng.Range(0.6f, 1.6f) * (i + 1), amp / (i + 1), rng.Range(0, 2 * kPi)});
    }
  }
  const float W = static_cast<float>(img.Width());
  std::vector<float> top(img.Width());
  float minTop = bottom;
  for (int x = 0; x < img.Width(); ++x) {
    float h = base;
    // Subtracted because y grows downwards, so a positive sine lifts the skyline.
    for (const auto& w : waves) h -= w[1] * std::sin(2 * kPi * w[0] * (x + 0.5f) / W + w[2]);
    top[x] = h;
    minTop = std::min(minTop, h);
  }
  Paint fill =
      p.Has("fill") ? Paint::FromJson(p.Json()["fill"], p) : Paint::Solid({0.2f, 0.6f, 0.3f, 1});
  // The gradient starts at the highest crest, so its first colour shows there and valleys begin
  // further into it.
  if (!fill.HasOwnBox()) fill.SetBox({0, minTop, W, bottom - minTop});
  const float opacity = p.Num("opacity", 1);
  Color rim{};
  float rimW = 0;
  if (p.Has("rim")) {
    rim = p.Child("rim").Col("color", {1, 1, 1, 0.4f});
    rimW = p.Child("rim").Num("width", 6);
  }
  for (int x = 0; x < img.Width(); ++x) {
    const int y0 = std::max(0, static_cast<int>(std::floor(top[x])));
    const int y1 = std::min(img.Height(), static_cast<int>(std::ceil(bottom)));
    for (int y = y0; y < y1; ++y) {
      // The two factors are the parts of the row below the skyline and above the bottom: with top
      // 10.3, row 10 gets 0.7 and row 11 gets 1.
      const float cov =
          std::clamp(y + 1.0f - top[x], 0.0f, 1.0f) * std::clamp(bottom - y, 0.0f, 1.0f);
      img.Blend(x, y, fill.At(x + 0.5f, y + 0.5f), cov * opacity);
      if (rimW > 0) {
        // Depth is measured straight down from the skyline; with width 6 the rim is at half
        // strength 3 pixels down.
        const float t = (y + 0.5f - top[x]) / rimW;
        if (t < 1) img.Blend(x, y, rim, cov * (1 - Smooth(t)) * opacity);
      }
    }
  }
}

// Alternating light wedges from a centre, fading outwards.
void SceneryOps::Rays(Image& img, const Params& p) {
  auto [cx, cy] = p.Point("center");
  const int count = std::max(2, p.Int("count", 16));
  const float len = p.Num("r", std::max(img.Width(), img.Height()) * 1.2f);
  // The share of a slot that is lit: 0.5 makes light and gap equally wide, 1 leaves no gap.
  const float spread = std::clamp(p.Num("spread", 0.5f), 0.02f, 1.0f);
  const float start = p.Num("rotate", 0) * kPi / 180;
  const Color c = p.Col("color", {1, 1, 1, 0.25f});
  const bool add = p.Str("blend", "normal") == "add";
  const float fade = p.Num("fade", 1);
  const float inner = p.Num("inner", 0);
  const float slot = 2 * kPi / count;
  for (int y = 0; y < img.Height(); ++y) {
    for (int x = 0; x < img.Width(); ++x) {
      const float dx = x + 0.5f - cx, dy = y + 0.5f - cy;
      const float d = std::sqrt(dx * dx + dy * dy);
      // Leaving out d > len also keeps the base of the pow below from going negative, which would
      // give NaN for a fractional fade.
      if (d > len || d < inner) continue;
      // With the arguments in this order the angle is 0 straight up and grows clockwise.
      float a = std::atan2(dx, -dy) - start;
      // fmod keeps the sign of its input, so a slot is added and the result wrapped again: with 16
      // rays of 22.5 degrees, -5 becomes 17.5.
      a = std::fmod(std::fmod(a, slot) + slot, slot);
      // Distance in pixels from the wedge's edges, for anti-aliasing.
      const float half = slot * spread / 2;
      // The wedge sits in the middle of its slot, so with 16 rays and no rotation the first one
      // points 11.25 degrees right of straight up.
      const float off = std::abs(a - slot / 2);
      const float edge = (half - off) * d;
      const float cov = std::clamp(edge + 0.5f, 0.0f, 1.0f);
      if (cov <= 0) continue;
      // Light falls to zero at len, linearly when fade is 1, and also ramps up over the first 20
      // pixels past inner so that no hard ring shows there.
      const float k =
          cov * std::pow(1 - d / len, fade) * std::clamp((d - inner) / 20.0f, 0.0f, 1.0f);
      if (add) {
        img.Add(x, y, c, k);
      } else {
        img.Blend(x, y, c, k);
      }
    }
  }
}

// A row of gabled, timber-framed village houses standing on the bottom of "rect".
void SceneryOps::Houses(Image& img, const Params& p) {
  const Rect r = p.RectOf("rect");
  Rng rng(static_cast<uint64_t>(p.Int("seed", 1)));
  const int count = std::max(1, p.Int("count", 5));
  const auto walls =
      p.Has("walls") ? p.Colors("walls") : std::vector<Color>{{0.95f, 0.9f, 0.8f, 1}};
  const auto roofs =
      p.Has("roofs") ? p.Colors("roofs") : std::vector<Color>{{0.7f, 0.25f, 0.2f, 1}};
  const Color timber = p.Col("timber", {0.35f, 0.22f, 0.15f, 1});
  const Color lit = p.Col("window", {1, 0.85f, 0.45f, 1});
  const Color dark = p.Col("windowOff", {0.25f, 0.35f, 0.5f, 1});
  const float litShare = p.Num("lit", 0.3f);
  const float glow = p.Num("glow", 0);
  const float shade = p.Num("shade", 0);  // night darkening of walls and roofs
  const std::string where = p.Where();
  const float slot = r.w / count;
  for (int i = 0; i < count; ++i) {
    // The wall takes 78% to 98% of its slot and is centred in it, which leaves a gap between
    // neighbouring walls.
    const float w = slot * rng.Range(0.78f, 0.98f);
    const float x = r.x + slot * i + (slot - w) / 2;
    const float h = r.h * rng.Range(0.45f, 0.7f);
    const float y = r.y + r.h - h;
    // The tallest wall, 0.7 of the rectangle, and the tallest roof, 0.3, add up to its full
    // height, so the ridge stays inside.
    const float roofH = r.h * rng.Range(0.22f, 0.3f);
    Color wall = walls[rng.Below(static_cast<int>(walls.size()))];
    Color roof = roofs[rng.Below(static_cast<int>(roofs.size()))];
    // Shade 0 keeps the recipe's colours; higher values pull walls, roofs and timber towards dark
    // blue tones. Windows are not shaded, so lit ones stand out at night.
    wall = Color::Mix(wall, {0.05f, 0.07f, 0.18f, 1}, shade);
    roof = Color::Mix(roof, {0.05f, 0.05f, 0.15f, 1}, shade);
    const Color tim = Color::Mix(timber, {0.03f, 0.03f, 0.08f, 1}, shade);
    // Wall with a soft shadow at the base.
    DrawShape(img, Shape::RoundRect({x, y, w, h}, 2),
              {{"fill", {{"linear", {Hex(wall), Hex(Color::Mix(wall, {0, 0, 0, 1}, 0.18f))}}}},
               {"shadow", {{"dx", 6}, {"dy", 6}, {"blur", 12}, {"color", "#00000040"}}}},
              where);
    // Timber frame: posts, a beam and diagonal braces.
    const float tw = std::max(3.0f, w * 0.035f);
    // One style serves the posts, the beam, the braces and, later, the window bars.
    json beam = {{"fill", Hex(tim)}};
    DrawShape(img, Shape::RoundRect({x, y + h * 0.48f, w, tw}, 0), beam, where);
    DrawShape(img, Shape::RoundRect({x, y, tw, h}, 0), beam, where);
    DrawShape(img, Shape::RoundRect({x + w - tw, y, tw, h}, 0), beam, where);
    // The left brace is a slanted strip from the beam's left end up to about 30% of the width near
    // the wall's top; the next polygon mirrors it on the right.
    DrawShape(img,
              Shape::Polygon({{x + tw, y + h * 0.48f},
                              {x + tw * 2.2f, y + h * 0.48f},
                              {x + w * 0.3f, y + tw},
                              {x + w * 0.3f - tw * 1.2f, y + tw}}),
              beam, where);
    DrawShape(img,
              Shape::Polygon({{x + w - tw, y + h * 0.48f},
                              {x + w - tw * 2.2f, y + h * 0.48f},
                              {x + w * 0.7f, y + tw},
                              {x + w * 0.7f + tw * 1.2f, y + tw}}),
              beam, where);
    // Gabled roof with an overhang.
    const float over = w * 0.08f;
    // Drawn after the frame and reaching 2 pixels below the wall's top, so it covers the seam and
    // the upper ends of the posts.
    DrawShape(img,
              Shape::Polygon({{x - over, y + 2}, {x + w / 2, y - roofH}, {x + w + over, y + 2}}),
              {{"fill",
                {{"linear",
                  {Hex(Color::Mix(roof, {1, 1, 1, 1}, 0.15f)),
                   Hex(Color::Mix(roof, {0, 0, 0, 1}, 0.25f))}}}},
               {"stroke", {{"width", 3}, {"fill", Hex(Color::Mix(roof, {0, 0, 0, 1}, 0.4f))}}}},
              where);
    // Windows: two rows, each lit or dark.
    const int cols = w > slot * 0.85f ? 3 : 2;
    // A window fills 1/2.2 of its column: a 132-pixel wall with 3 columns gets windows 20 wide,
    // the first starting 12 pixels from the wall's left side.
    const float ww = w / (cols * 2.2f), wh = h * 0.2f;
    for (int row = 0; row < 2; ++row) {
      for (int c = 0; c < cols; ++c) {
        const float wx = x + w * (c + 0.5f) / cols - ww / 2;
        const float wy = y + (row == 0 ? h * 0.14f : h * 0.6f);
        // The lower row gives up one window for the door: the middle one of three, the right one
        // of two. The door takes no number from rng.
        if (row == 1 && c == cols / 2) {
          // The door.
          DrawShape(
              img, Shape::RoundRect({wx, y + h * 0.58f, ww, h * 0.42f}, ww * 0.45f),
              {{"fill", Hex(Color::Mix({0.45f, 0.26f, 0.12f, 1}, {0, 0, 0, 1}, shade * 0.7f))},
               {"stroke", {{"width", 2}, {"fill", Hex(tim)}}}},
              where);
          continue;
        }
        // Unit is below 1, so a share of 1 lights each window and a share of 0 none.
        const bool on = rng.Unit() < litShare;
        json style = {{"fill", Hex(on ? lit : dark)},
                      {"stroke", {{"width", 3}, {"fill", Hex(tim)}}}};
        if (on && glow > 0)
          style["glow"] = {{"color", Hex(lit.WithAlpha(0.55f))}, {"radius", glow}};
        // Dark panes get a gloss so they still read as glass.
        if (!on) style["gloss"] = 0.25;
        DrawShape(img, Shape::RoundRect({wx, wy, ww, wh}, 3), style, where);
        // Glazing bars, 3 pixels thick, cross at the pane's centre; they come last to lie over the
        // glass.
        DrawShape(img, Shape::RoundRect({wx + ww / 2 - 1.5f, wy, 3, wh}, 0), beam, where);
        DrawShape(img, Shape::RoundRect({wx, wy + wh / 2 - 1.5f, ww, 3}, 0), beam, where);
      }
    }
  }
}

// A burst of glowing streaks with bright tips.
void SceneryOps::Firework(Image& img, const Params& p) {
  auto [cx, cy] = p.Point("center");
  const float r = p.Num("r", 100);
  Rng rng(static_cast<uint64_t>(p.Int("seed", 1)));
  const int spokes = p.Int("spokes", 24);
  const auto colors =
      p.Has("colors") ? p.Colors("colors") : std::vector<Color>{p.Col("fill", {1, 0.8f, 0.3f, 1})};
  const float opacity = p.Num("opacity", 1);
  const float thick = p.Num("width", std::max(2.0f, r * 0.03f));
  const std::string where = p.Where();
  for (int i = 0; i < spokes; ++i) {
    // The jitter is at most a fifth of a step either way, so neighbouring spokes stay at least 0.6
    // of a step apart and keep their order.
    const float a = 2 * kPi * (i + rng.Range(-0.2f, 0.2f)) / spokes;
    const float len = r * rng.Range(0.75f, 1.0f);
    // Angles run clockwise from the top. Streaks start at 18% of r, inside the flash, which
    // reaches 25% and hides their starts.
    const float sx = cx + std::sin(a) * r * 0.18f, sy = cy - std::cos(a) * r * 0.18f;
    const float ex = cx + std::sin(a) * len, ey = cy - std::cos(a) * len + r * 0.08f;  // droop
    const Color c = colors[i % colors.size()];
    // One object holds both the geometry and the style, which is why it is passed twice below. The
    // gradient angle is 90 less than the spoke's, since Paint counts from the right: a spoke
    // pointing right has a = 90 and gets 0, faint at its start and solid at its tip.
    json streak = {
        {"op", "line"},
        {"from", {sx, sy}},
        {"to", {ex, ey}},
        {"width", thick},
        {"fill", {{"linear", {Hex(c.WithAlpha(0.05f)), Hex(c)}}, {"angle", a * 180 / kPi - 90}}},
        {"glow", {{"color", Hex(c.WithAlpha(0.6f)), {"radius", thick * 3}}}},
        {"blend", "add"},
        {"opacity", opacity}};
    Painter::Draw(img, Shape::FromLayer("line", Params(streak, where)), Params(streak, where));
    // The tip's style and geometry are kept apart: a small white disc, a little under twice the
    // streak's width across, placed on the drooped end.
    json tip = {{"fill", "#ffffff"},
                {"glow", {{"color", Hex(c), {"radius", thick * 4}}}},
                {"blend", "add"},
                {"opacity", opacity}};
    json tipShape = {{"center", {ex, ey}}, {"r", thick * 0.9f}};
    Painter::Draw(img, Shape::FromLayer("circle", Params(tipShape, where)), Params(tip, where));
  }
  // Drawn once after the streaks, so with no spokes the flash is what remains. It fades to the
  // first colour at zero alpha.
  json flash = {{"center", {cx, cy}}, {"r", r * 0.25f}};
  json flashStyle = {{"fill", {{"radial", {"#ffffffc0", Hex(colors[0].WithAlpha(0))}}}},
                     {"blend", "add"},
                     {"opacity", opacity}};
  Painter::Draw(img, Shape::FromLayer("circle", Params(flash, where)), Params(flashStyle, where));
}

// Tongues of fire standing on the bottom of "rect": outer, middle and inner colours.
void SceneryOps::Flames(Image& img, const Params& p) {
  const Rect r = p.RectOf("rect");
  Rng rng(static_cast<uint64_t>(p.Int("seed", 1)));
  const int count = std::max(1, p.Int("count", 8));
  const auto colors =
      p.Has("colors")
          ? p.Colors("colors")
          : std::vector<Color>{{0.9f, 0.15f, 0.05f, 1}, {1, 0.55f, 0.1f, 1}, {1, 0.9f, 0.4f, 1}};
  const float opacity = p.Num("opacity", 1);
  const std::string where = p.Where();
  for (int i = 0; i < count; ++i) {
    // Tongues are 1.1 to 1.7 times as wide as their share of the rectangle, so they overlap into
    // one fire.
    const float w = r.w / count * rng.Range(1.1f, 1.7f);
    const float cx = r.x + r.w * (i + 0.5f) / count + rng.Range(-0.2f, 0.2f) * w;
    const float h = r.h * rng.Range(0.55f, 1.0f);
    // Sideways shift of the tip. It is not scaled by layer, so the inner tips stay in line with
    // the outer one.
    const float lean = rng.Range(-0.25f, 0.25f) * w;
    for (size_t layer = 0; layer < colors.size(); ++layer) {
      // Each inner layer is smaller on the same base: 1, 0.72 and 0.44 of the full size for three
      // colours.
      const float k = 1.0f - 0.28f * layer;
      std::vector<std::pair<float, float>> pts;
      const int n = 24;
      // Walks the outline as 25 points; Polygon gets the open list, with its two ends on the
      // ground line.
      for (int j = 0; j <= n; ++j) {
        const float t =
            static_cast<float>(j) / n;  // 0 bottom-left .. 1 bottom-right around the top
        const float ang = t * kPi;
        const float bx = -std::cos(ang);  // -1..1
        // The max matters at the last point: kPi as a float lies slightly above pi, so the sine
        // comes out just below zero and a fractional power of it would be NaN.
        const float hy = std::pow(std::max(0.0f, std::sin(ang)), 0.6f);
        // 1 in the middle and 0 at the two feet; it narrows the sides, applies the lean and raises
        // the point.
        const float tipness = std::max(0.0f, 1 - std::abs(bx));
        const float px =
            cx + bx * w / 2 * k * (1 - 0.55f * tipness * tipness) + lean * tipness * tipness;
        // The weights 0.35 for the round body and 0.65 for the spike add up to 1. At j = 12 both
        // terms are 1, so the tip stands h * k above the ground; at j = 0 both are 0, so the foot
        // is on it.
        const float py = r.y + r.h - (hy * 0.35f + std::pow(tipness, 2.2f) * 0.65f) * h * k;
        pts.push_back({px, py});
      }
      const Color c = colors[layer];
      // Angle -90 runs the gradient upwards, with the layer's own colour at the foot and a paler
      // one at the tip.
      json style = {
          {"fill",
           {{"linear", {Hex(c), Hex(Color::Mix(c, {1, 1, 0.8f, 1}, 0.35f))}}, {"angle", -90}}},
          {"opacity", opacity}};
      // Just the outermost layer glows; a halo on the inner ones would be painted over the layers
      // beneath them.
      if (layer == 0) style["glow"] = {{"color", Hex(c.WithAlpha(0.5f))}, {"radius", w * 0.4f}};
      DrawShape(img, Shape::Polygon(pts), style, where);
    }
  }
}

// Pennants hanging from a sagging string between two points.
void SceneryOps::Bunting(Image& img, const Params& p) {
  auto [x0, y0] = p.Point("from");
  auto [x1, y1] = p.Point("to");
  const float sag = p.Num("sag", 60);
  const int count = std::max(1, p.Int("count", 12));
  const float size = p.Num("size", 50);
  const auto colors = p.Has("colors") ? p.Colors("colors") : std::vector<Color>{{1, 0.2f, 0.4f, 1}};
  const std::string shape = p.Str("shape", "triangle");
  const std::string where = p.Where();
  // A parabola added to the straight line: 4t(1 - t) is 0 at the ends and 1 in the middle, so sag
  // 60 drops the string 45 pixels at t = 0.25 and 60 at t = 0.5.
  auto at = [&](float t) {
    return std::pair<float, float>{x0 + (x1 - x0) * t, y0 + (y1 - y0) * t + sag * 4 * t * (1 - t)};
  };
  std::vector<std::pair<float, float>> line;
  // The curve is drawn as 40 straight pieces, while pennants ask at for exact points.
  for (int i = 0; i <= 40; ++i) line.push_back(at(i / 40.0f));
  json strStyle = {{"fill", Hex(p.Col("string", {0.95f, 0.95f, 0.9f, 1}))}};
  json strShape = {{"width", 3}, {"points", json::array()}};
  for (auto [x, y] : line) strShape["points"].push_back({x, y});
  Painter::Draw(img, Shape::FromLayer("polyline", Params(strShape, where)),
                Params(strStyle, where));
  for (int i = 0; i < count; ++i) {
    // A pennant covers the middle 80% of its slot: with 10 of them the first hangs from t = 0.01
    // to 0.09.
    const float ta = (i + 0.1f) / count, tb = (i + 0.9f) / count;
    auto [ax, ay] = at(ta);
    auto [bx, by] = at(tb);
    const Color c = colors[i % colors.size()];
    json style = {
        {"fill",
         {{"linear",
           {Hex(Color::Mix(c, {1, 1, 1, 1}, 0.2f)), Hex(Color::Mix(c, {0, 0, 0, 1}, 0.2f))}}}},
        {"shadow", {{"dx", 3}, {"dy", 5}, {"blur", 8}, {"color", "#00000040"}}}};
    // Any other value of "shape" gives the banner; unknown names are not rejected.
    if (shape == "triangle") {
      DrawShape(img, Shape::Polygon({{ax, ay}, {bx, by}, {(ax + bx) / 2, (ay + by) / 2 + size}}),
                style, where);
    } else {
      // Papel picado: a banner with a scalloped hem and cut-out holes.
      std::vector<std::pair<float, float>> pts = {{ax, ay}, {bx, by}};
      const int teeth = 5;
      // Runs backwards from the right corner to the left so that the outline continues without
      // crossing itself. Even steps hang at full size and odd ones at 0.9, which makes six points
      // with five notches between them.
      for (int k = teeth * 2; k >= 0; --k) {
        const float t = static_cast<float>(k) / (teeth * 2);
        const float hem = (k % 2) ? size * 0.9f : size;
        pts.push_back({ax + (bx - ax) * t, ay + (by - ay) * t + hem});
      }
      style["gloss"] = 0.15;
      DrawShape(img, Shape::Polygon(pts), style, where);
      const float mx = (ax + bx) / 2, my = (ay + by) / 2 + size * 0.45f;
      // The holes are painted over the banner in translucent white; nothing is removed from the
      // picture.
      json hole = {{"fill", "#ffffff59"}};
      json star = {
          {"center", {mx, my}}, {"outer", size * 0.22f}, {"inner", size * 0.1f}, {"points", 5}};
      Painter::Draw(img, Shape::FromLayer("star", Params(star, where)), Params(hole, where));
      // One dot on each side of the star, 30% of the pennant's width from its middle.
      for (int k : {-1, 1}) {
        json dot = {{"center", {mx + k * (bx - ax) * 0.3f, my + size * 0.2f}}, {"r", size * 0.07f}};
        Painter::Draw(img, Shape::FromLayer("circle", Params(dot, where)), Params(hole, where));
      }
    }
  }
}

// A puffy cloud filling "rect", drawn opaque and then composited with "opacity".
void SceneryOps::Cloud(Image& img, const Params& p) {
  const Rect r = p.RectOf("rect");
  const Color c = p.Col("fill", {1, 1, 1, 1});
  const Color under = p.Col("shade", Color::Mix(c, {0.55f, 0.6f, 0.8f, 1}, 0.5f));
  // A separate picture is needed because circles overlap: applying opacity to each one would make
  // the overlaps denser. It has the image's size, so coordinates carry over unchanged.
  Image tmp(img.Width(), img.Height());
  const std::string where = p.Where();
  const float puffs[][3] = {
      {0.22f, 0.62f, 0.22f}, {0.42f, 0.45f, 0.3f}, {0.63f, 0.5f, 0.26f}, {0.8f, 0.64f, 0.19f}};
  // The box is fixed to the whole cloud so that the puffs share one gradient; without it each
  // circle would be shaded from its own top to its own bottom.
  json style = {{"fill", {{"linear", {Hex(c), Hex(under)}}, {"box", {r.x, r.y, r.w, r.h}}}}};
  for (const auto& pf : puffs) {
    // The centre follows both sides of the rectangle but the radius just its height: at height 100
    // the second puff has radius 0.3 * 100 * 1.6 = 48.
    json s = {{"center", {r.x + r.w * pf[0], r.y + r.h * pf[1]}}, {"r", r.h * pf[2] * 1.6f}};
    Painter::Draw(tmp, Shape::FromLayer("circle", Params(s, where)), Params(style, where));
  }
  // A rounded slab over the lower 45% joins the puffs and fills the gaps between them.
  Painter::Draw(
      tmp,
      Shape::RoundRect({r.x + r.w * 0.1f, r.y + r.h * 0.55f, r.w * 0.8f, r.h * 0.45f}, r.h * 0.22f),
      Params(style, where));
  const float opacity = p.Num("opacity", 1);
  for (int y = 0; y < img.Height(); ++y) {
    for (int x = 0; x < img.Width(); ++x) {
      // Skips pixels the cloud did not touch; the rest are premultiplied already, hence
      // BlendPremul.
      if (tmp.Pixel(x, y)[3] > 0) img.BlendPremul(x, y, tmp.Pixel(x, y), opacity);
    }
  }
}

// The prize wheel's disc: coloured segments from the top clockwise, labels, separators.
void SceneryOps::Wheel(Image& img, const Params& p, FontCache& fonts) {
  auto [cx, cy] = p.Point("center");
  const float r = p.Num("r");
  const int count = std::max(2, p.Int("count", 10));
  const auto colors = p.Colors("colors");
  std::vector<std::string> labels;
  if (p.Has("labels")) {
    for (const auto& l : p.Json()["labels"]) labels.push_back(l.get<std::string>());
  }
  const std::string where = p.Where();
  const float step = 360.0f / count;
  for (int i = 0; i < count; ++i) {
    // Colours repeat in order. When count is one more than a multiple of their number, as with 10
    // segments and 3 colours, the last segment has the same colour as the first beside it.
    const Color c = colors[i % colors.size()];
    // Segments are centred on multiples of step, so the first one has its middle at the top: with
    // 10 segments it spans -18 to 18 degrees and the next 18 to 54.
    json w = {
        {"center", {cx, cy}}, {"r", r}, {"from", i * step - step / 2}, {"to", i * step + step / 2}};
    // The box is the whole disc, so each segment's gradient runs from the hub, light, to the rim,
    // dark, and not across the segment's own bounds.
    json style = {{"fill",
                   {{"radial",
                     {Hex(Color::Mix(c, {1, 1, 1, 1}, 0.35f)), Hex(c),
                      Hex(Color::Mix(c, {0, 0, 0, 1}, 0.3f))}},
                    {"box", {cx - r, cy - r, 2 * r, 2 * r}}}}};
    Painter::Draw(img, Shape::FromLayer("wedge", Params(w, where)), Params(style, where));
  }
  const Color sep = p.Col("separator", {1, 0.85f, 0.4f, 1});
  for (int i = 0; i < count; ++i) {
    // Half a step past a segment's middle is the border to the next. Separators come after the
    // segments so that they cover the seams.
    const float a = (i * step + step / 2) * kPi / 180;
    json l = {{"from", {cx, cy}},
              {"to", {cx + std::sin(a) * r, cy - std::cos(a) * r}},
              {"width", p.Num("separatorWidth", 6)}};
    json style = {{"fill", Hex(sep)},
                  {"shadow", {{"dx", 0}, {"dy", 2}, {"blur", 4}, {"color", "#00000060"}}}};
    Painter::Draw(img, Shape::FromLayer("line", Params(l, where)), Params(style, where));
  }
  if (labels.empty()) return;
  const std::string font = p.Str("font", "sans-bold");
  const int size = p.Int("labelSize", static_cast<int>(r * 0.12f));
  const Color lc = p.Col("labelColor", {1, 1, 1, 1});
  const Color outline = p.Col("labelOutline", {0.2f, 0.05f, 0.2f, 1});
  // Stops at the shorter of the two counts: extra labels are ignored and segments without one stay
  // blank.
  for (int i = 0; i < count && i < static_cast<int>(labels.size()); ++i) {
    // Render the label upright into its own picture, then turn it into the segment.
    const auto stroke = fonts.Text(font, size, labels[i], 3, "center");
    const auto fill = fonts.Text(font, size, labels[i], 0, "center");
    // Sized by the outlined text, the larger of the two masks; the plain text goes on top, shifted
    // by the outline's offset so that the two line up.
    Image t(stroke.mask.Width(), stroke.mask.Height());
    t.FillMask(stroke.mask, 0, 0, outline);
    t.FillMask(fill.mask, stroke.offset, stroke.offset, lc);
    // Clockwise from the top, the same as the segment's middle. The final turn is a - 90, so a
    // label on the right, at 90 degrees, stays level.
    const float a = i * step;
    const float rad = a * kPi / 180;
    const float dist = r * p.Num("labelRadius", 0.68f);
    const float lx = cx + std::sin(rad) * dist, ly = cy - std::cos(rad) * dist;
    // Labels read outwards along the radius.
    img.Draw(t, lx - t.Width() / 2.0f, ly - t.Height() / 2.0f, static_cast<float>(t.Width()),
             static_cast<float>(t.Height()), a - 90, 1);
  }
}

// Darkens the picture towards its corners, starting at the relative distance inner, which must
// stay below 1 because 1 - inner is a divisor.
void SceneryOps::Vignette(Image& img, const Params& p) {
  const Color c = p.Col("color", {0, 0, 0, 1});
  const float strength = p.Num("strength", 0.5f), inner = p.Num("inner", 0.55f);
  const float cx = img.Width() / 2.0f, cy = img.Height() / 2.0f;
  for (int y = 0; y < img.Height(); ++y) {
    for (int x = 0; x < img.Width(); ++x) {
      const float dx = (x + 0.5f - cx) / cx, dy = (y + 0.5f - cy) / cy;
      // Offsets are in half sizes of the image, so the falloff is an ellipse; dividing by the
      // square root of 2 gives 1 in the corners and about 0.71 at the middle of a side.
      const float d = std::sqrt(dx * dx + dy * dy) / 1.4142f;
      img.Blend(x, y, c, strength * Smooth((d - inner) / (1 - inner)));
    }
  }
}

// Parallel bands across a rounded rectangle, alternating "colors".
void SceneryOps::Stripes(Image& img, const Params& p) {
  const Rect r = p.RectOf("rect", Full(img));
  const Shape clip = Shape::RoundRect(r, p.Num("radius", 0));
  const auto colors = p.Colors("colors");
  const float width = std::max(1.0f, p.Num("width", 20));
  const float rad = p.Num("angle", 45) * kPi / 180;
  const float dx = std::cos(rad), dy = std::sin(rad);
  const float opacity = p.Num("opacity", 1);
  for (int y = std::max(0, static_cast<int>(r.y));
       y < std::min(img.Height(), static_cast<int>(std::ceil(r.y + r.h))); ++y) {
    for (int x = std::max(0, static_cast<int>(r.x));
         x < std::min(img.Width(), static_cast<int>(std::ceil(r.x + r.w))); ++x) {
      const float cov = std::clamp(0.5f - clip.Distance(x + 0.5f, y + 0.5f), 0.0f, 1.0f);
      if (cov <= 0) continue;
      // Position across the bands, counted in bands: the whole part picks the band and f tells how
      // far into it the pixel lies.
      const float t = ((x + 0.5f) * dx + (y + 0.5f) * dy) / width;
      const float f = t - std::floor(t);
      const int idx = static_cast<int>(std::floor(t)) % static_cast<int>(colors.size());
      // The % operator keeps the sign, so bands on the negative side need this second step: with 3
      // colours, -1 becomes 2.
      const int i = (idx + static_cast<int>(colors.size())) % static_cast<int>(colors.size());
      // Soft edge at each band boundary.
      const float edge = std::min(f, 1 - f) * width;
      const Color& a = colors[i];
      const Color& b = colors[(i + 1) % colors.size()];
      // Blends just the last half pixel of a band: 0.1 pixels before the boundary, 0.4 of the next
      // colour is mixed in.
      const Color c = edge < 0.5f && f > 0.5f ? Color::Mix(a, b, 0.5f - edge) : a;
      img.Blend(x, y, c, cov * opacity);
    }
  }
}

// A band across "rect" whose top (and with "both", bottom) edge waves; styled like a shape.
void SceneryOps::Wave(Image& img, const Params& p) {
  const Rect r = p.RectOf("rect");
  const float amp = p.Num("amp", 6), cycles = p.Num("cycles", 4), phase = p.Num("phase", 0);
  const bool both = p.Bool("both", true);
  std::vector<std::pair<float, float>> pts;
  // Twelve pieces per cycle keep the curve smooth: 4 cycles give 48, and a nearly flat wave still
  // gets 16.
  const int n = std::max(16, static_cast<int>(cycles * 12));
  for (int i = 0; i <= n; ++i) {
    const float t = static_cast<float>(i) / n;
    // The sine is shifted down by amp, so crests touch the rectangle's top and do not rise above
    // it.
    pts.push_back({r.x + r.w * t, r.y + amp + amp * std::sin(2 * kPi * cycles * t + phase)});
  }
  // Goes back from right to left so that the two edges form one closed band.
  for (int i = n; i >= 0; --i) {
    const float t = static_cast<float>(i) / n;
    // The shift of 1.3 keeps the lower edge from running parallel to the upper one; without "both"
    // it is straight, amp above the rectangle's bottom.
    const float off = both ? amp * std::sin(2 * kPi * cycles * t + phase + 1.3f) : 0;
    pts.push_back({r.x + r.w * t, r.y + r.h - amp + off});
  }
  // The recipe itself serves as the style, so keys such as "fill", "stroke" and "shadow" stand
  // beside the wave's own.
  Painter::Draw(img, Shape::Polygon(pts), p);
}

}  // namespace lumora::bake
