#pragma once
#include <cstddef>
#include <vector>

namespace lumora::bake {

// A single-channel coverage map (0..1), used for glyph outlines, glows and shadows.
class Mask {
 public:
  Mask() = default;
  Mask(int width, int height);

  int Width() const { return width_; }
  int Height() const { return height_; }
  float& At(int x, int y) { return data_[static_cast<size_t>(y) * width_ + x]; }
  float At(int x, int y) const { return data_[static_cast<size_t>(y) * width_ + x]; }
  // Coverage at (x, y); 0 outside.
  float Get(int x, int y) const {
    return (x < 0 || y < 0 || x >= width_ || y >= height_) ? 0.0f : At(x, y);
  }

  // The mask enlarged by margin pixels on every side.
  Mask Padded(int margin) const;
  // Box blur repeated three times (close to a gaussian of the given radius).
  void Blur(int radius);
  // Grows covered areas by radius pixels with a round brush, keeping soft edges.
  void Dilate(float radius);
  // Multiplies every value by f and clamps to 0..1.
  void Scale(float f);

 private:
  int width_ = 0, height_ = 0;
  std::vector<float> data_;
};

}  // namespace lumora::bake
