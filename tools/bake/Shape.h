#pragma once
#include <string>
#include <utility>
#include <vector>

#include "Params.h"

namespace lumora::bake {

// A filled region given as a signed distance (negative inside), which makes anti-aliasing,
// strokes, glows and soft shadows one formula each.
class Shape {
 public:
  // Builds the shape of a layer whose "op" is rrect, ellipse, circle, ring, star, polygon,
  // wedge, line or polyline; "rotate" (degrees) turns any of them about "pivot" or its centre.
  static Shape FromLayer(const std::string& op, const Params& p);
  static bool IsShapeOp(const std::string& op);
  static Shape RoundRect(const Rect& r, float radius);
  static Shape Polygon(std::vector<std::pair<float, float>> points);

  // Signed distance in pixels from (x, y) to the edge.
  float Distance(float x, float y) const;
  // The unrotated bounding box.
  Rect Box() const { return box_; }
  // The bounding box after rotation.
  Rect Bounds() const;
  // The same shape moved by (dx, dy).
  Shape Moved(float dx, float dy) const;

 private:
  enum class Kind { RRect, Ellipse, Circle, Polygon, Segments };
  float LocalDistance(float x, float y) const;
  Kind kind_ = Kind::RRect;
  Rect box_;
  float radius_ = 0, hole_ = 0, width_ = 0;
  std::vector<std::pair<float, float>> points_;
  bool closed_ = true;
  float degrees_ = 0, pivotX_ = 0, pivotY_ = 0, cos_ = 1, sin_ = 0;
};

}  // namespace lumora::bake
