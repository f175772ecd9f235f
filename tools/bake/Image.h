#pragma once
#include <cstdint>
#include <vector>

#include "Color.h"
#include "Mask.h"

namespace lumora::bake {

// An RGBA picture with premultiplied float components; all drawing composites source-over.
class Image {
 public:
  Image() = default;
  Image(int width, int height);

  int Width() const { return width_; }
  int Height() const { return height_; }
  bool Empty() const { return data_.empty(); }
  float* Pixel(int x, int y) { return &data_[(static_cast<size_t>(y) * width_ + x) * 4]; }
  const float* Pixel(int x, int y) const {
    return &data_[(static_cast<size_t>(y) * width_ + x) * 4];
  }

  // Composites a straight colour at (x, y) with the given coverage.
  void Blend(int x, int y, const Color& c, float coverage);
  // Adds a straight colour's light at (x, y) with the given coverage (additive blending).
  void Add(int x, int y, const Color& c, float coverage);
  // Composites a premultiplied pixel at (x, y), scaled by opacity.
  void BlendPremul(int x, int y, const float* p, float opacity);
  // Bilinear sample of the premultiplied picture at (x, y) in pixel units (centres at +0.5).
  void Sample(float x, float y, float out[4]) const;
  // Draws src scaled into the rectangle (x, y, w, h), turned by degrees about its centre.
  void Draw(const Image& src, float x, float y, float w, float h, float degrees, float opacity);
  // Fills a mask, positioned with its top left at (ox, oy), with a colour.
  void FillMask(const Mask& mask, int ox, int oy, const Color& c);
  // The alpha channel as a mask.
  Mask Alpha() const;
  // Multiplies every pixel's colour channels (not alpha) towards the given tint.
  void Multiply(const Color& tint);

  // Straight-alpha 8-bit RGBA bytes, row by row.
  std::vector<uint8_t> ToRGBA8() const;
  // Builds a picture from straight-alpha 8-bit RGBA bytes with the given row pitch.
  static Image FromRGBA8(const uint8_t* bytes, int width, int height, int pitch);

 private:
  int width_ = 0, height_ = 0;
  std::vector<float> data_;
};

}  // namespace lumora::bake
