/*
 * Stores pictures as premultiplied float RGBA and composites, scales and rotates them. Blend and
 * Add take straight colours and multiply by alpha on the way in, while BlendPremul takes pixels
 * already in stored form. Draw gathers Sample results for each target pixel and passes them to
 * BlendPremul. The byte conversions multiply or divide by alpha, since the bytes hold straight
 * colour.
 */
#include "Image.h"

#include <algorithm>
#include <cmath>

namespace lumora::bake {

// The cast comes first so that the product is computed in size_t and not in int.
Image::Image(int width, int height)
    : width_(width), height_(height), data_(static_cast<size_t>(width) * height * 4, 0.0f) {}

void Image::Blend(int x, int y, const Color& c, float coverage) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  const float a = std::clamp(c.a * coverage, 0.0f, 1.0f);
  if (a <= 0) return;
  float* d = Pixel(x, y);
  const float k = 1 - a;
  // Source-over: white at half coverage on opaque black gives colour 0.5 + 0 * 0.5 = 0.5 and alpha
  // 0.5 + 1 * 0.5 = 1.
  d[0] = c.r * a + d[0] * k;
  d[1] = c.g * a + d[1] * k;
  d[2] = c.b * a + d[2] * k;
  d[3] = a + d[3] * k;
}

void Image::Add(int x, int y, const Color& c, float coverage) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  const float a = std::clamp(c.a * coverage, 0.0f, 1.0f);
  if (a <= 0) return;
  float* d = Pixel(x, y);
  d[0] = std::min(1.0f, d[0] + c.r * a);
  d[1] = std::min(1.0f, d[1] + c.g * a);
  d[2] = std::min(1.0f, d[2] + c.b * a);
  d[3] = std::min(1.0f, d[3] + a);
  // Premultiplied colour must not exceed alpha. A component of 2 at alpha 0.25 would add 0.5 to an
  // empty pixel and is cut to 0.25.
  for (int i = 0; i < 3; ++i) d[i] = std::min(d[i], d[3]);
}

void Image::BlendPremul(int x, int y, const float* p, float opacity) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  // Scaling all four components by opacity keeps the pixel premultiplied. Nothing is clamped here,
  // so opacity must lie in 0..1.
  const float a = p[3] * opacity;
  if (a <= 0) return;
  float* d = Pixel(x, y);
  const float k = 1 - a;
  d[0] = p[0] * opacity + d[0] * k;
  d[1] = p[1] * opacity + d[1] * k;
  d[2] = p[2] * opacity + d[2] * k;
  d[3] = a + d[3] * k;
}

void Image::Sample(float x, float y, float out[4]) const {
  // Pixel centres lie at half coordinates: x = 2.5 reads pixel 2 alone, while x = 3 mixes pixels 2
  // and 3 equally.
  x -= 0.5f;
  y -= 0.5f;
  const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
  const float fx = x - x0, fy = y - y0;
  out[0] = out[1] = out[2] = out[3] = 0;
  const float w[4] = {(1 - fx) * (1 - fy), fx * (1 - fy), (1 - fx) * fy, fx * fy};
  const int xs[4] = {x0, x0 + 1, x0, x0 + 1}, ys[4] = {y0, y0, y0 + 1, y0 + 1};
  for (int i = 0; i < 4; ++i) {
    // Neighbours outside the picture count as transparent, and the weights are not rescaled, so
    // the borders fade out.
    if (xs[i] < 0 || ys[i] < 0 || xs[i] >= width_ || ys[i] >= height_ || w[i] == 0) continue;
    const float* p = Pixel(xs[i], ys[i]);
    for (int c = 0; c < 4; ++c) out[c] += p[c] * w[i];
  }
}

void Image::Draw(const Image& src, float x, float y, float w, float h, float degrees,
                 float opacity) {
  if (src.Empty() || w <= 0 || h <= 0) return;
  const float cx = x + w / 2, cy = y + h / 2;
  const float rad = degrees * 3.14159265f / 180.0f;
  const float cs = std::cos(rad), sn = std::sin(rad);
  const float ext = std::sqrt(w * w + h * h) / 2 + 1;
  // A rotated rectangle stays within half its diagonal of the centre: 30x40 reaches 25, plus 1
  // pixel of margin. Without rotation the tighter half sizes do.
  const float hx = (degrees == 0) ? w / 2 + 1 : ext, hy = (degrees == 0) ? h / 2 + 1 : ext;
  const int bx0 = std::max(0, static_cast<int>(std::floor(cx - hx)));
  const int by0 = std::max(0, static_cast<int>(std::floor(cy - hy)));
  const int bx1 = std::min(width_, static_cast<int>(std::ceil(cx + hx)));
  const int by1 = std::min(height_, static_cast<int>(std::ceil(cy + hy)));
  const float sx = src.width_ / w, sy = src.height_ / h;
  // Several bilinear taps per pixel when shrinking, so small sprites stay smooth.
  const int n = std::clamp(static_cast<int>(std::ceil(std::max(sx, sy))), 1, 6);
  // A 400 pixel source drawn 100 wide has a ratio of 4, so 4 x 4 = 16 taps are averaged; the cap
  // of 6 limits the cost to 36.
  const float inv = 1.0f / (n * n);
  for (int py = by0; py < by1; ++py) {
    for (int px = bx0; px < bx1; ++px) {
      float acc[4] = {0, 0, 0, 0};
      for (int j = 0; j < n; ++j) {
        for (int i = 0; i < n; ++i) {
          const float qx = px + (i + 0.5f) / n - cx, qy = py + (j + 0.5f) / n - cy;
          // Inverse rotation into the source rectangle's frame.
          const float lx = qx * cs + qy * sn + w / 2, ly = -qx * sn + qy * cs + h / 2;
          // Skipped taps still count in the divisor, so a pixel half inside the rectangle gets
          // about half the opacity, which smooths rotated edges.
          if (lx < 0 || ly < 0 || lx > w || ly > h) continue;
          float s[4];
          src.Sample(lx * sx, ly * sy, s);
          for (int c = 0; c < 4; ++c) acc[c] += s[c];
        }
      }
      for (float& v : acc) v *= inv;
      BlendPremul(px, py, acc, opacity);
    }
  }
}

void Image::FillMask(const Mask& mask, int ox, int oy, const Color& c) {
  for (int y = 0; y < mask.Height(); ++y) {
    for (int x = 0; x < mask.Width(); ++x) {
      const float m = mask.At(x, y);
      // The mask may hang over the picture's edges, as Blend drops positions outside it.
      if (m > 0) Blend(ox + x, oy + y, c, m);
    }
  }
}

Mask Image::Alpha() const {
  Mask m(width_, height_);
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) m.At(x, y) = Pixel(x, y)[3];
  }
  return m;
}

void Image::Multiply(const Color& tint) {
  // The tint's alpha is ignored. Components up to 1 keep colour within alpha.
  for (size_t i = 0; i < data_.size(); i += 4) {
    data_[i] *= tint.r;
    data_[i + 1] *= tint.g;
    data_[i + 2] *= tint.b;
  }
}

std::vector<uint8_t> Image::ToRGBA8() const {
  std::vector<uint8_t> out(static_cast<size_t>(width_) * height_ * 4);
  for (size_t i = 0; i < out.size(); i += 4) {
    const float a = std::clamp(data_[i + 3], 0.0f, 1.0f);
    for (int c = 0; c < 3; ++c) {
      // Fully transparent pixels become black, avoiding a division by zero. Stored 0.25 at alpha
      // 0.5 is straight 0.5, written as 128.
      const float v = a > 0 ? data_[i + c] / a : 0.0f;
      out[i + c] = static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
    }
    out[i + 3] = static_cast<uint8_t>(std::lround(a * 255));
  }
  return out;
}

Image Image::FromRGBA8(const uint8_t* bytes, int width, int height, int pitch) {
  Image img(width, height);
  for (int y = 0; y < height; ++y) {
    // pitch counts bytes per row and may include padding beyond width * 4.
    const uint8_t* row = bytes + static_cast<size_t>(y) * pitch;
    for (int x = 0; x < width; ++x) {
      float* p = img.Pixel(x, y);
      const float a = row[x * 4 + 3] / 255.0f;
      for (int c = 0; c < 3; ++c) p[c] = row[x * 4 + c] / 255.0f * a;
      p[3] = a;
    }
  }
  return img;
}

}  // namespace lumora::bake
