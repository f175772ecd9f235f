/*
 * Implements the growing and softening of a coverage map; Blur and Dilate keep the size and drop
 * what crosses the border, so Padded has to come first where a glow or shadow needs room.
 */
#include "Mask.h"

#include <algorithm>
#include <cmath>

namespace lumora::bake {

Mask::Mask(int width, int height)
    : width_(width), height_(height), data_(static_cast<size_t>(width) * height, 0.0f) {}

Mask Mask::Padded(int margin) const {
  Mask out(width_ + 2 * margin, height_ + 2 * margin);
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) out.At(x + margin, y + margin) = At(x, y);
  }
  return out;
}

namespace {
// One box pass along a line of n values spaced by stride.
void BoxLine(float* v, int n, int stride, int r, std::vector<float>& tmp) {
  tmp.resize(n);
  float sum = 0;
  const float inv = 1.0f / (2 * r + 1);
  auto get = [&](int i) { return (i < 0 || i >= n) ? 0.0f : v[static_cast<size_t>(i) * stride]; };
  for (int i = -r; i <= r; ++i) sum += get(i);
  for (int i = 0; i < n; ++i) {
    tmp[i] = sum * inv;
    // Slides the window instead of summing again: with r = 1 the sum at i = 0 covers -1..1, and
    // adding value 2 and dropping value -1 makes it 0..2. It still reads v, so results wait in tmp
    // until the line is done.
    sum += get(i + r + 1) - get(i - r);
  }
  for (int i = 0; i < n; ++i) v[static_cast<size_t>(i) * stride] = tmp[i];
}
}  // namespace

void Mask::Blur(int radius) {
  if (radius <= 0 || data_.empty()) return;
  // Radius 10 gives r = 5, an 11-pixel box, and three passes spread coverage up to 15 pixels.
  const int r = std::max(1, radius / 2);
  std::vector<float> tmp;
  for (int pass = 0; pass < 3; ++pass) {
    for (int y = 0; y < height_; ++y) BoxLine(&At(0, y), width_, 1, r, tmp);
    for (int x = 0; x < width_; ++x) BoxLine(&At(x, 0), height_, width_, r, tmp);
  }
}

void Mask::Dilate(float radius) {
  if (radius <= 0 || data_.empty()) return;
  const int r = static_cast<int>(std::ceil(radius));
  // A round brush, as the half width of each of its rows.
  Mask out(width_, height_);
  std::vector<int> half(2 * r + 1);
  for (int dy = -r; dy <= r; ++dy) {
    // For radius 3, the row two pixels off centre gets sqrt(9 - 4) = 2.2, so a half width of 2.
    half[dy + r] =
        static_cast<int>(std::floor(std::sqrt(std::max(0.0f, radius * radius - dy * dy))));
  }
  for (int y = 0; y < height_; ++y) {
    float* dst = &out.At(0, y);
    for (int dy = -r; dy <= r; ++dy) {
      const int sy = y + dy;
      if (sy < 0 || sy >= height_) continue;
      const int h = half[dy + r];
      const float* src = &At(0, sy);
      for (int x = 0; x < width_; ++x) {
        float m = dst[x];
        const int x0 = std::max(0, x - h), x1 = std::min(width_ - 1, x + h);
        // Takes the strongest value under the brush, so partial coverage stays partial; writing to
        // out keeps grown pixels from growing again.
        for (int sx = x0; sx <= x1; ++sx) m = std::max(m, src[sx]);
        dst[x] = m;
      }
    }
  }
  *this = std::move(out);
}

void Mask::Scale(float f) {
  for (float& v : data_) v = std::clamp(v * f, 0.0f, 1.0f);
}

}  // namespace lumora::bake
