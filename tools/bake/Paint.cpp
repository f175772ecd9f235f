/*
 * Parses a recipe's fill and answers what colour it has at a point. FromJson stores the stops and
 * geometry, SetBox derives the direction and half length from angle and box, and At reduces a
 * point to a position t that Stop turns into a colour. SetBox has to run after the angle is known
 * and before At samples a gradient.
 */
#include "Paint.h"

#include <algorithm>
#include <cmath>

#include "BakeError.h"

namespace lumora::bake {

Paint Paint::Solid(const Color& c) {
  Paint p;
  p.stops_ = {{0.0f, c}};
  return p;
}

Paint Paint::FromJson(const nlohmann::json& j, const Params& where) {
  Paint p;
  auto parse = [&](const std::string& s) {
    try {
      return Color::Parse(s);
    } catch (const BakeError& e) {
      where.Fail(e.what());
    }
  };
  if (j.is_string()) {
    p.stops_ = {{0.0f, parse(j.get<std::string>())}};
    return p;
  }
  if (!j.is_object()) where.Fail("a fill must be a colour or a gradient object");
  const bool linear = j.contains("linear");
  if (!linear && !j.contains("radial"))
    where.Fail("a gradient needs \"linear\" or \"radial\" stops");
  p.kind_ = linear ? Kind::Linear : Kind::Radial;
  const auto& stops = j.at(linear ? "linear" : "radial");
  if (!stops.is_array() || stops.empty()) where.Fail("gradient stops must be a non-empty list");
  for (size_t i = 0; i < stops.size(); ++i) {
    const auto& s = stops[i];
    if (s.is_string()) {
      // Plain colours are spread evenly, three of them at 0, 0.5 and 1; a lone one sits at 0 to
      // avoid dividing by zero.
      const float t = stops.size() == 1 ? 0.0f : static_cast<float>(i) / (stops.size() - 1);
      p.stops_.push_back({t, parse(s.get<std::string>())});
    } else if (s.is_array() && s.size() == 2 && s[0].is_number() && s[1].is_string()) {
      // Stop walks the list in order, so positions need to ascend.
      p.stops_.push_back({s[0].get<float>(), parse(s[1].get<std::string>())});
    } else {
      where.Fail("gradient stop must be a colour or [position, colour]");
    }
  }
  Params g(j, where.Where());
  p.angle_ = g.Num("angle", 90);
  std::tie(p.fx_, p.fy_) = g.Point("center", {0.5f, 0.5f});
  p.radius_ = g.Num("radius", 1);
  if (g.Has("box")) {
    p.box_ = g.RectOf("box");
    p.ownBox_ = true;
  }
  p.SetBox(p.box_);
  return p;
}

void Paint::SetBox(const Rect& box) {
  box_ = box;
  const float rad = angle_ * 3.14159265f / 180.0f;
  dirX_ = std::cos(rad);
  dirY_ = std::sin(rad);
  // Half the box's extent along the direction: a 100 x 40 box at 90 degrees gives 20, so t runs
  // from 0 at the top to 1 at the bottom. The lower limit keeps At from dividing by zero for an
  // empty box.
  half_ = std::max(1e-3f, std::abs(box.w / 2 * dirX_) + std::abs(box.h / 2 * dirY_));
}

Color Paint::Stop(float t) const {
  if (stops_.size() == 1 || t <= stops_.front().first) return stops_.front().second;
  if (t >= stops_.back().first) return stops_.back().second;
  for (size_t i = 1; i < stops_.size(); ++i) {
    // Two stops sharing a position make a hard edge: t at that position takes the first, just past
    // it the second.
    if (t <= stops_[i].first) {
      const float span = stops_[i].first - stops_[i - 1].first;
      const float k = span > 0 ? (t - stops_[i - 1].first) / span : 1.0f;
      return Color::Mix(stops_[i - 1].second, stops_[i].second, k);
    }
  }
  return stops_.back().second;
}

Color Paint::At(float x, float y) const {
  if (kind_ == Kind::Solid) return stops_.front().second;
  const float cx = box_.x + box_.w * 0.5f, cy = box_.y + box_.h * 0.5f;
  if (kind_ == Kind::Linear) {
    const float d = (x - cx) * dirX_ + (y - cy) * dirY_;
    return Stop(0.5f + d / (2 * half_));
  }
  const float rx = std::max(1e-3f, box_.w * 0.5f * radius_);
  const float ry = std::max(1e-3f, box_.h * 0.5f * radius_);
  // Each axis is scaled by its own half size, so a 200 x 100 box with radius 1 reaches t = 1 at
  // 100 pixels across and 50 down.
  const float dx = (x - (box_.x + box_.w * fx_)) / rx, dy = (y - (box_.y + box_.h * fy_)) / ry;
  return Stop(std::sqrt(dx * dx + dy * dy));
}

}  // namespace lumora::bake
