/*
 * Draws winning lines over the reels as chains of thin, rotated rectangles. Show turns each win's
 * cells into points relative to this object, joins neighbours with segments from a pool and gives
 * each line a colour. Clear hides the segments and runs at the start of each Show and whenever a
 * spin starts.
 */
#include "game/slot_engine/PaylineOverlay.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/ui/Assets.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/slot_engine/BaseSlotGame.h"
#include "game/slot_engine/ReelIconController.h"

namespace Game::SlotEngine {

namespace {
// A colour per line, so that two lines drawn together can be told apart.
constexpr engine::Color kColors[] = {
    engine::Color{1.0f, 0.92f, 0.35f, 1.0f}, engine::Color{0.3f, 0.9f, 1.0f, 0.95f},
    engine::Color{1.0f, 0.4f, 0.75f, 0.95f}, engine::Color{0.55f, 1.0f, 0.4f, 0.95f},
    engine::Color{1.0f, 0.6f, 0.25f, 0.95f}};
constexpr float kPi = 3.14159265f;
}  // namespace

// A new spin never shows the last spin's lines.
void PaylineOverlay::OnEnable() {
  BaseSlotGame::OnSpinStarted.Add(this, &PaylineOverlay::Clear);
}

void PaylineOverlay::OnDisable() {
  BaseSlotGame::OnSpinStarted.Remove(this, &PaylineOverlay::Clear);
}

// Grows the pool until the index exists. Segments are created hidden and kept for later calls, so
// Show must set position, rotation, size and colour each time.
engine::SceneObject* PaylineOverlay::Segment(size_t index) {
  while (segments_.size() <= index) {
    engine::SceneObject* o = engine::RectTransform::CreateObject(
        "Segment" + std::to_string(segments_.size()), Owner(), {0, 0}, {1, thickness});
    auto sprite = engine::Assets::HasSprite("ui/white") ? engine::Assets::LoadSprite("ui/white")
                                                       : nullptr;
    auto* image = o->AddComponent<engine::Image>(sprite, engine::Color::White());
    // The lines lie over the reels and must not catch taps.
    image->SetRaycastTarget(false);
    o->SetActive(false);
    segments_.emplace_back(o);
  }
  return segments_[index].Get();
}

void PaylineOverlay::Show(const std::vector<std::vector<ReelIconController*>>& wins) {
  Clear();
  const engine::Vec2 origin = Owner()->WorldPosition();
  size_t used = 0;
  for (const auto& cells : wins) {
    std::vector<engine::Vec2> points;
    for (const ReelIconController* cell : cells) {
      if (!cell) continue;
      const engine::Vec2 at = cell->Owner()->WorldPosition();
      points.push_back({at.x - origin.x, at.y - origin.y});
    }
    // A win without cells draws nothing and uses up no colour.
    if (points.empty()) continue;
    // Segments join neighbouring points, so the cells must run left to right whatever order they
    // came in.
    std::sort(points.begin(), points.end(),
              [](const engine::Vec2& a, const engine::Vec2& b) { return a.x < b.x; });
    // Out to the window's edges, level with the first and last cells.
    if (windowHalfWidth > 0) {
      // With a half width of 300 and cells at x -200, 0 and 200, the line gets five points and
      // four segments.
      points.insert(points.begin(), {-windowHalfWidth, points.front().y});
      points.push_back({windowHalfWidth, points.back().y});
    }
    // The index is the number of lines already stored, so the sixth line takes the first colour
    // again (5 % 5 = 0).
    const engine::Color color = kColors[points_.size() % std::size(kColors)];
    for (size_t i = 0; i + 1 < points.size(); ++i) {
      const engine::Vec2 a = points[i], b = points[i + 1];
      const float dx = b.x - a.x, dy = b.y - a.y;
      const float length = std::sqrt(dx * dx + dy * dy);
      // Two points in the same place have no direction to draw, and no pool segment is spent on
      // them.
      if (length <= 0) continue;
      engine::SceneObject* segment = Segment(used++);
      segment->SetPosition({(a.x + b.x) / 2, (a.y + b.y) / 2});
      // atan2 gives radians and is converted to degrees: dx 100 and dy 100 make 45.
      segment->SetRotation(std::atan2(dy, dx) * 180 / kPi);
      // A little longer than the gap so the joints have no notch.
      segment->GetComponent<engine::RectTransform>()->SetSize({length + thickness, thickness});
      segment->GetComponent<engine::Image>()->SetColor(color);
      segment->SetActive(true);
    }
    points_.push_back(std::move(points));
  }
  shown_ = static_cast<int>(points_.size());
}

void PaylineOverlay::Clear() {
  // Hidden rather than destroyed, so the next Show can use them again.
  for (auto& s : segments_)
    if (s) s->SetActive(false);
  points_.clear();
  shown_ = 0;
}

}  // namespace Game::SlotEngine
