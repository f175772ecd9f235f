#pragma once
#include <cstdint>

#include "engine/core/Color.h"
#include "engine/core/Transform.h"
#include "engine/ui/Rect.h"

namespace engine {

class Component;
struct Sprite;
struct TextStyle;

// How an image fills its rectangle.
enum class ImageType : uint8_t {
  Simple,  // the whole sprite, stretched
  Sliced,  // nine-slice: corners keep their size, edges and centre stretch
  Filled,  // a part of the sprite, as fill method and amount say
};

// Which part a filled image shows.
enum class FillMethod : uint8_t {
  Horizontal,  // origin 0 left, 1 right
  Vertical,    // origin 0 bottom, 1 top
  Radial360,   // origin 0 bottom, 1 right, 2 top, 3 left; clockwise or not
};

enum class DrawKind : uint8_t { Sprite, Text };

// One thing to draw, in back-to-front order within a DrawList. Geometry is a rectangle in the
// item's local units and the map from there to design space.
struct DrawItem {
  DrawKind kind = DrawKind::Sprite;
  const Component* source = nullptr;  // the graphic that asked for it
  const Sprite* sprite = nullptr;     // null: a plain rectangle of `color`
  const TextStyle* text = nullptr;    // set for DrawKind::Text
  Affine transform;
  Rect rect;
  Color color;  // final colour, alpha of canvas groups included
  ImageType imageType = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  int fillOrigin = 0;
  float fillAmount = 1;
  bool fillClockwise = true;
  bool flipX = false, flipY = false;
  bool clipped = false;
  Rect clip;  // design-space rectangle that bounds what shows, when clipped
  int layer = 0;
  int order = 0;
  uint32_t sequence = 0;       // scene-tree order, the last tie-breaker
  bool raycastTarget = false;  // takes taps (and blocks them)
  bool interactable = true;    // canvas groups above allow interaction
  bool visible = true;         // false for items that only take taps (alpha 0)

  // Whether the item's shape covers a design-space point (clip included).
  bool Covers(Vec2 point) const {
    if (clipped && !clip.Contains(point)) return false;
    return rect.Contains(transform.Inverse().Apply(point));
  }
};

}  // namespace engine
