/*
 * Supplies what graphics share when they emit: a default rectangle and a draw item prefilled from
 * the graphic's own state and the inherited context.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/RectTransform.h"

namespace engine {

Rect Graphic::LocalRect() const {
  if (auto* rt = GetComponent<RectTransform>()) return rt->LocalRect();
  const Vec2 s = NaturalSize();
  return {-s.x / 2, -s.y / 2, s.x, s.y};
}

DrawItem Graphic::MakeItem(const DrawContext& context) const {
  DrawItem item;
  item.source = this;
  // Canvas content is already in design space; world content still has to pass through the view,
  // after its own matrix.
  item.transform =
      context.inCanvas ? Owner()->WorldMatrix() : DrawList::WorldView() * Owner()->WorldMatrix();
  item.rect = LocalRect();
  item.color = {color_.r * tint_.r, color_.g * tint_.g, color_.b * tint_.b,
                color_.a * tint_.a * context.alpha};
  item.clipped = context.clipped && maskable_;
  item.clip = context.clip;
  item.layer = context.layer;
  item.order = context.order;
  item.raycastTarget = raycast_target_ && context.blocksRaycasts;
  item.interactable = context.interactable;
  // Visibility follows the combined alpha, while raycastTarget does not depend on it.
  item.visible = item.color.a > 0.001f;
  return item;
}

}  // namespace engine
