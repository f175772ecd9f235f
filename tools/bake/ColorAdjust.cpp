/*
 * Recolours pictures pixel by pixel through HSV and mirrors them. Apply first collects the hue
 * bands, then converts each visible pixel to HSV, shifts its hue if a band matches, scales
 * saturation and value, and converts back.
 */
#include "ColorAdjust.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace lumora::bake {

namespace {
struct HueMap {
  float from, range, to, minSat, sat, val;
};

void ToHsv(float r, float g, float b, float& h, float& s, float& v) {
  const float mx = std::max({r, g, b}), mn = std::min({r, g, b}), d = mx - mn;
  v = mx;
  s = mx > 0 ? d / mx : 0;
  // Greys have no hue and report 0, which is red, so a band around red needs a minSat above 0 to
  // leave them alone.
  if (d <= 0) {
    h = 0;
  } else if (mx == r) {
    // Adding 6 keeps the fmod operand positive: red 1, green 0, blue 0.5 gives 5.5, or 330
    // degrees, not -30.
    h = 60 * std::fmod((g - b) / d + 6, 6.0f);
  } else if (mx == g) {
    h = 60 * ((b - r) / d + 2);
  } else {
    h = 60 * ((r - g) / d + 4);
  }
}

void FromHsv(float h, float s, float v, float& r, float& g, float& b) {
  h = std::fmod(std::fmod(h, 360.0f) + 360.0f, 360.0f);
  const float c = v * s, x = c * (1 - std::abs(std::fmod(h / 60, 2.0f) - 1)), m = v - c;
  float rr = 0, gg = 0, bb = 0;
  if (h < 60) {
    rr = c, gg = x;
  } else if (h < 120) {
    rr = x, gg = c;
  } else if (h < 180) {
    gg = c, bb = x;
  } else if (h < 240) {
    gg = x, bb = c;
  } else if (h < 300) {
    rr = x, bb = c;
  } else {
    rr = c, bb = x;
  }
  r = rr + m, g = gg + m, b = bb + m;
}

float HueDistance(float a, float b) {
  // Takes the short way round the circle: 350 and 10 give 880 mod 360 = 160, and 160 - 180 is 20
  // apart, not 340.
  const float d = std::abs(std::fmod(a - b + 540.0f, 360.0f) - 180.0f);
  return d;
}
}  // namespace

void ColorAdjust::Apply(Image& img, const Params& p) {
  std::vector<HueMap> maps;
  if (p.Has("hue")) {
    const auto& h = p.Json().at("hue");
    auto add = [&](const nlohmann::json& j, const std::string& where) {
      const Params hp(j, where);
      maps.push_back({hp.Num("from"), hp.Num("range", 30), hp.Num("to"), hp.Num("minSat", 0.2f),
                      hp.Num("sat", 1), hp.Num("val", 1)});
    };
    if (h.is_array()) {
      for (size_t i = 0; i < h.size(); ++i)
        add(h[i], p.Where() + ".hue[" + std::to_string(i) + "]");
    } else {
      add(h, p.Where() + ".hue");
    }
  }
  const float saturate = p.Num("saturate", 1), bright = p.Num("brightness", 1);
  if (maps.empty() && saturate == 1 && bright == 1) return;
  for (int y = 0; y < img.Height(); ++y) {
    for (int x = 0; x < img.Width(); ++x) {
      float* px = img.Pixel(x, y);
      const float a = px[3];
      if (a <= 0) continue;
      float h, s, v;
      // Pixels are premultiplied, so alpha is divided out first and multiplied back in at the end.
      ToHsv(px[0] / a, px[1] / a, px[2] / a, h, s, v);
      for (const auto& m : maps) {
        const float dist = HueDistance(h, m.from);
        if (dist <= m.range && s >= m.minSat) {
          // Soft edge over the last third of the band avoids hard colour seams.
          const float k = std::clamp((m.range - dist) / (m.range / 3 + 1e-3f), 0.0f, 1.0f);
          // Hues keep their offset from the centre: with from 120 and to 200, hue 130 becomes 210.
          // FromHsv wraps values outside the circle.
          const float nh = m.to + (h - m.from);
          const float ns = std::clamp(s * m.sat, 0.0f, 1.0f),
                      nv = std::clamp(v * m.val, 0.0f, 1.0f);
          float r0, g0, b0, r1, g1, b1;
          FromHsv(h, s, v, r0, g0, b0);
          FromHsv(nh, ns, nv, r1, g1, b1);
          // Mixing in RGB avoids passing through the unrelated hues between old and new.
          ToHsv(r0 + (r1 - r0) * k, g0 + (g1 - g0) * k, b0 + (b1 - b0) * k, h, s, v);
          // The first matching band wins, so list order matters and a shifted hue is not remapped
          // again.
          break;
        }
      }
      s = std::clamp(s * saturate, 0.0f, 1.0f);
      v = std::clamp(v * bright, 0.0f, 1.0f);
      float r, g, b;
      FromHsv(h, s, v, r, g, b);
      px[0] = r * a, px[1] = g * a, px[2] = b * a;
    }
  }
}

Image ColorAdjust::Flipped(const Image& img) {
  Image out(img.Width(), img.Height());
  for (int y = 0; y < img.Height(); ++y) {
    for (int x = 0; x < img.Width(); ++x) {
      std::copy_n(img.Pixel(img.Width() - 1 - x, y), 4, out.Pixel(x, y));
    }
  }
  return out;
}

}  // namespace lumora::bake
