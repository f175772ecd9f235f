#pragma once
#include <utility>
#include <vector>

#include "Color.h"
#include "Params.h"

namespace lumora::bake {

// A fill: a solid colour, a linear gradient or a radial gradient over a reference box.
class Paint {
 public:
  // A colour string, {"linear": stops, "angle": deg} or {"radial": stops, "center": [fx, fy],
  // "radius": f}; stops are colours spread evenly or [position, colour] pairs.
  static Paint FromJson(const nlohmann::json& j, const Params& where);
  static Paint Solid(const Color& c);

  // Places the gradient over the box (the shape's bounds unless the recipe gave "box").
  void SetBox(const Rect& box);
  bool HasOwnBox() const { return ownBox_; }
  // The colour at (x, y).
  Color At(float x, float y) const;

 private:
  enum class Kind { Solid, Linear, Radial };
  Color Stop(float t) const;
  Kind kind_ = Kind::Solid;
  std::vector<std::pair<float, Color>> stops_;
  float angle_ = 90, fx_ = 0.5f, fy_ = 0.5f, radius_ = 1;
  Rect box_;
  bool ownBox_ = false;
  float dirX_ = 0, dirY_ = 1, half_ = 1;
};

}  // namespace lumora::bake
