/*
 * Hands the sprite to the draw list as one item per emit, with the sprite's pixel size as its
 * natural size, or the base graphic's when no sprite is set.
 */
#include "engine/ui/SpriteRenderer.h"

#include "engine/ui/Assets.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/SortingLayers.h"

namespace engine {

void SpriteRenderer::SetSprite(std::string_view name) {
  sprite_ = Assets::LoadSprite(name);
}

Vec2 SpriteRenderer::NaturalSize() const {
  if (sprite_) return {static_cast<float>(sprite_->width), static_cast<float>(sprite_->height)};
  return Graphic::NaturalSize();
}

void SpriteRenderer::Emit(DrawList& list, const DrawContext& context) const {
  DrawItem item = MakeItem(context);
  // The item borrows a raw pointer, so sprite_ has to keep the sprite alive until the list is done
  // with it.
  item.sprite = sprite_.get();
  item.layer = SortingLayers::IndexOf(sorting_layer_);
  item.order = sorting_order_;
  item.flipX = flip_x_;
  item.flipY = flip_y_;
  list.Add(item);
}

}  // namespace engine
