/*
 * Turns layer parameters into signed-distance shapes and answers distance and bounds queries on
 * them. FromLayer reduces the nine ops to five kinds, with star and wedge becoming polygons, then
 * settles the pivot and caches the sine and cosine of the rotation. The stored box and points stay
 * unrotated: Distance turns the query point back into that frame before LocalDistance picks the
 * formula, while Bounds turns the box corners forward. Shapes made directly by RoundRect or
 * Polygon have no rotation.
 */
#include "Shape.h"

#include <algorithm>
#include <cmath>

namespace lumora::bake {

namespace {
constexpr float kPi = 3.14159265f;

// Needs at least one point, because the huge start values would otherwise survive as a box of
// negative size. The pad is added on all four sides, so width and height grow by twice its value.
Rect BoundsOf(const std::vector<std::pair<float, float>>& pts, float pad) {
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
  for (auto [x, y] : pts) {
    x0 = std::min(x0, x);
    y0 = std::min(y0, y);
    x1 = std::max(x1, x);
    y1 = std::max(y1, y);
  }
  return {x0 - pad, y0 - pad, x1 - x0 + 2 * pad, y1 - y0 + 2 * pad};
}

// Clockwise angle from straight up, in degrees, to a point on a circle.
std::pair<float, float> OnCircle(float cx, float cy, float r, float deg) {
  // Screen y grows downwards, hence the minus before the cosine: 0 degrees gives (cx, cy - r) and
  // 90 degrees gives (cx + r, cy).
  const float a = deg * kPi / 180.0f;
  return {cx + r * std::sin(a), cy - r * std::cos(a)};
}

float SegmentDistance(float px, float py, float ax, float ay, float bx, float by) {
  const float ex = bx - ax, ey = by - ay, wx = px - ax, wy = py - ay;
  const float ee = ex * ex + ey * ey;
  // Projects the point onto the segment and clamps to its ends. When both ends coincide ee is 0,
  // and t stays 0 so the result is the plain distance to that point.
  const float t = ee > 0 ? std::clamp((wx * ex + wy * ey) / ee, 0.0f, 1.0f) : 0.0f;
  const float dx = wx - ex * t, dy = wy - ey * t;
  return std::sqrt(dx * dx + dy * dy);
}
}  // namespace

// These names must match the branches of FromLayer, which fails on any other op.
bool Shape::IsShapeOp(const std::string& op) {
  static const char* kOps[] = {"rrect",   "ellipse", "circle", "ring",    "star",
                               "polygon", "wedge",   "line",   "polyline"};
  return std::find_if(std::begin(kOps), std::end(kOps), [&](const char* k) { return op == k; }) !=
         std::end(kOps);
}

Shape Shape::RoundRect(const Rect& r, float radius) {
  Shape s;
  s.kind_ = Kind::RRect;
  s.box_ = r;
  // Half the shorter side is the largest radius that fits: a 100 by 20 box asked for 50 gets 10
  // and becomes a capsule.
  s.radius_ = std::clamp(radius, 0.0f, std::min(r.w, r.h) / 2);
  s.pivotX_ = r.x + r.w / 2;
  s.pivotY_ = r.y + r.h / 2;
  return s;
}

Shape Shape::Polygon(std::vector<std::pair<float, float>> points) {
  Shape s;
  s.kind_ = Kind::Polygon;
  s.box_ = BoundsOf(points, 0);
  s.points_ = std::move(points);
  s.pivotX_ = s.box_.x + s.box_.w / 2;
  s.pivotY_ = s.box_.y + s.box_.h / 2;
  return s;
}

Shape Shape::FromLayer(const std::string& op, const Params& p) {
  Shape s;
  if (op == "rrect") {
    s = RoundRect(p.RectOf("rect"), p.Num("radius", 0));
  } else if (op == "ellipse") {
    s.kind_ = Kind::Ellipse;
    s.box_ = p.RectOf("rect");
  } else if (op == "circle" || op == "ring") {
    s.kind_ = Kind::Circle;
    auto [cx, cy] = p.Point("center");
    s.radius_ = p.Num("r");
    // A ring is a circle with a hole: r 50 and width 10 leave a hole of radius 40. A plain circle
    // may give its hole radius directly.
    s.hole_ = op == "ring" ? s.radius_ - p.Num("width") : p.Num("hole", 0);
    s.box_ = {cx - s.radius_, cy - s.radius_, 2 * s.radius_, 2 * s.radius_};
  } else if (op == "star") {
    auto [cx, cy] = p.Point("center");
    const int n = std::max(2, p.Int("points", 5));
    const float outer = p.Num("outer"), inner = p.Num("inner", outer * 0.45f);
    const float start = p.Num("angle", 0);
    std::vector<std::pair<float, float>> pts;
    for (int i = 0; i < 2 * n; ++i) {
      // Outer and inner corners alternate every 180 / n degrees, 36 for five points, beginning
      // with an outer one at the start angle.
      pts.push_back(OnCircle(cx, cy, (i % 2) ? inner : outer, start + 180.0f * i / n));
    }
    s = Polygon(std::move(pts));
    s.pivotX_ = cx;
    s.pivotY_ = cy;
  } else if (op == "polygon") {
    const auto& v = p.Json().contains("points") ? p.Json().at("points") : nlohmann::json();
    std::vector<std::pair<float, float>> pts;
    for (const auto& e : v) {
      if (!e.is_array() || e.size() != 2) p.Fail("\"points\" must be a list of [x, y]");
      pts.push_back({e[0].get<float>(), e[1].get<float>()});
    }
    if (pts.size() < 3) p.Fail("a polygon needs at least 3 \"points\"");
    s = Polygon(std::move(pts));
  } else if (op == "wedge") {
    auto [cx, cy] = p.Point("center");
    const float r = p.Num("r"), inner = p.Num("inner", 0);
    const float from = p.Num("from"), to = p.Num("to");
    // About one edge per 3 degrees, so a 90 degree wedge gets 30 edges along its arc.
    const int steps = std::max(2, static_cast<int>(std::abs(to - from) / 3));
    std::vector<std::pair<float, float>> pts;
    for (int i = 0; i <= steps; ++i)
      pts.push_back(OnCircle(cx, cy, r, from + (to - from) * i / steps));
    // The inner arc runs backwards so that the outline continues from the end of the outer arc
    // without crossing itself. With no inner radius the centre closes the slice.
    if (inner > 0) {
      for (int i = steps; i >= 0; --i) {
        pts.push_back(OnCircle(cx, cy, inner, from + (to - from) * i / steps));
      }
    } else {
      pts.push_back({cx, cy});
    }
    s = Polygon(std::move(pts));
    s.pivotX_ = cx;
    s.pivotY_ = cy;
  } else if (op == "line" || op == "polyline") {
    s.kind_ = Kind::Segments;
    s.width_ = p.Num("width", 4);
    if (op == "line") {
      s.points_ = {p.Point("from"), p.Point("to")};
    } else {
      for (const auto& e : p.Json().value("points", nlohmann::json::array())) {
        if (!e.is_array() || e.size() != 2) p.Fail("\"points\" must be a list of [x, y]");
        s.points_.push_back({e[0].get<float>(), e[1].get<float>()});
      }
      if (s.points_.size() < 2) p.Fail("a polyline needs at least 2 \"points\"");
    }
    s.box_ = BoundsOf(s.points_, s.width_ / 2);
  } else {
    p.Fail("unknown shape \"" + op + "\"");
  }
  if (s.kind_ != Kind::Polygon || op == "polygon") {
    s.pivotX_ = s.box_.x + s.box_.w / 2;
    s.pivotY_ = s.box_.y + s.box_.h / 2;
  }
  // The box centre is wrong for these ops. A five-point star of outer radius 100 reaches 100 up
  // but only about 81 down, so turning it about its box centre would make it wobble.
  if (op == "circle" || op == "ring" || op == "star" || op == "wedge") {
    auto [cx, cy] = p.Point("center");
    s.pivotX_ = cx;
    s.pivotY_ = cy;
  }
  // Comes after the box is known, because the default pivot derives from it.
  std::tie(s.pivotX_, s.pivotY_) = p.Point("pivot", {s.pivotX_, s.pivotY_});
  s.degrees_ = p.Num("rotate", 0);
  const float rad = s.degrees_ * kPi / 180.0f;
  s.cos_ = std::cos(rad);
  s.sin_ = std::sin(rad);
  return s;
}

float Shape::LocalDistance(float x, float y) const {
  switch (kind_) {
    case Kind::RRect: {
      const float hx = box_.w / 2, hy = box_.h / 2;
      // Folds the point into one quadrant and measures from the centre of the corner arc. For a
      // 100 by 40 box with radius 10, a point 55 right of the centre gives qx 15 and qy -10, so
      // the distance is 15 - 10 = 5.
      const float qx = std::abs(x - (box_.x + hx)) - hx + radius_;
      const float qy = std::abs(y - (box_.y + hy)) - hy + radius_;
      const float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
      return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - radius_;
    }
    case Kind::Ellipse: {
      const float rx = std::max(0.5f, box_.w / 2), ry = std::max(0.5f, box_.h / 2);
      const float px = x - (box_.x + rx), py = y - (box_.y + ry);
      const float k0 = std::sqrt((px / rx) * (px / rx) + (py / ry) * (py / ry));
      const float k1 =
          std::sqrt((px / (rx * rx)) * (px / (rx * rx)) + (py / (ry * ry)) * (py / (ry * ry)));
      // At the centre k0 and k1 both go to zero, so the quotient below is undefined there. That
      // quotient is exact on the axes and an estimate elsewhere, but it is zero right on the edge.
      if (k1 < 1e-6f) return -std::min(rx, ry);
      return k0 * (k0 - 1) / k1;
    }
    case Kind::Circle: {
      const float dx = x - (box_.x + radius_), dy = y - (box_.y + radius_);
      const float len = std::sqrt(dx * dx + dy * dy);
      const float d = len - radius_;
      // Inside the hole the second term turns positive, which puts the point outside the shape.
      return hole_ > 0 ? std::max(d, hole_ - len) : d;
    }
    case Kind::Polygon: {
      const size_t n = points_.size();
      float d = 1e30f, sgn = 1;
      for (size_t i = 0, j = n - 1; i < n; j = i++) {
        const auto [xi, yi] = points_[i];
        const auto [xj, yj] = points_[j];
        d = std::min(d, SegmentDistance(x, y, xi, yi, xj, yj));
        const float ex = xj - xi, ey = yj - yi, wx = x - xi, wy = y - yi;
        const bool c1 = y >= yi, c2 = y<yj, c3 = ex * wy> ey * wx;
        // Each edge crossed by a horizontal ray flips the sign, so an odd count means inside. The
        // half-open test on y makes a vertex shared by two edges count once.
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) sgn = -sgn;
      }
      return sgn * d;
    }
    case Kind::Segments: {
      float d = 1e30f;
      for (size_t i = 1; i < points_.size(); ++i) {
        d = std::min(d, SegmentDistance(x, y, points_[i - 1].first, points_[i - 1].second,
                                        points_[i].first, points_[i].second));
      }
      // Taking the nearest segment and subtracting half the width gives round ends and joins.
      return d - width_ / 2;
    }
  }
  return 1e30f;
}

float Shape::Distance(float x, float y) const {
  if (degrees_ == 0) return LocalDistance(x, y);
  const float dx = x - pivotX_, dy = y - pivotY_;
  // Turns the point by the opposite angle, which leaves distances unchanged and spares rotating
  // the geometry.
  return LocalDistance(pivotX_ + dx * cos_ + dy * sin_, pivotY_ - dx * sin_ + dy * cos_);
}

Rect Shape::Bounds() const {
  if (degrees_ == 0) return box_;
  std::vector<std::pair<float, float>> corners;
  for (float fx : {0.0f, 1.0f}) {
    for (float fy : {0.0f, 1.0f}) {
      const float dx = box_.x + box_.w * fx - pivotX_, dy = box_.y + box_.h * fy - pivotY_;
      corners.push_back({pivotX_ + dx * cos_ - dy * sin_, pivotY_ + dx * sin_ + dy * cos_});
    }
  }
  // Encloses the turned box, not the outline itself, so the result can be larger than the shape; a
  // pixel is added on each side.
  return BoundsOf(corners, 1);
}

// The pivot must move along with the box and points, or a rotated shape would swing to another
// place.
Shape Shape::Moved(float dx, float dy) const {
  Shape s = *this;
  s.box_.x += dx;
  s.box_.y += dy;
  s.pivotX_ += dx;
  s.pivotY_ += dy;
  for (auto& [x, y] : s.points_) {
    x += dx;
    y += dy;
  }
  return s;
}

}  // namespace lumora::bake
