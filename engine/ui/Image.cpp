/*
 * Turns a sprite and its fill settings into one draw item per Emit, adjusting the shared base item
 * where the sprite or proportions call for it.
 */
#include "engine/ui/Image.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Assets.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Image::SetSprite(std::string_view name) {
  sprite_ = Assets::LoadSprite(name);
}

void Image::SetNativeSize() {
  if (!sprite_) return;
  auto* rt = GetComponent<RectTransform>();
  if (!rt) rt = Owner()->AddComponent<RectTransform>();
  rt->SetSize({static_cast<float>(sprite_->width), static_cast<float>(sprite_->height)});
}

Vec2 Image::NaturalSize() const {
  if (sprite_) return {static_cast<float>(sprite_->width), static_cast<float>(sprite_->height)};
  return Graphic::NaturalSize();
}

void Image::Emit(DrawList& list, const DrawContext& context) const {
  DrawItem item = MakeItem(context);
  item.sprite = sprite_.get();
  item.imageType = type_;
  item.fillMethod = fill_method_;
  item.fillOrigin = fill_origin_;
  item.fillAmount = fill_amount_;
  item.fillClockwise = fill_clockwise_;
  // Without a sprite border there is nothing to slice, so the image is stretched whole.
  if (type_ == ImageType::Sliced && (!sprite_ || !sprite_->border.Any()))
    item.imageType = ImageType::Simple;
  if (preserve_aspect_ && sprite_ && sprite_->width > 0 && sprite_->height > 0 &&
      type_ != ImageType::Sliced) {
    const float aspect = static_cast<float>(sprite_->width) / sprite_->height;
    Rect& r = item.rect;
    // The rectangle is wider than the sprite, so the width shrinks and the rest is split between
    // both sides: a square sprite in 200 x 100 becomes 100 wide, moved right by 50.
    if (r.w / r.h > aspect) {
      const float w = r.h * aspect;
      r.x += (r.w - w) / 2;
      r.w = w;
    } else {
      const float h = r.w / aspect;
      r.y += (r.h - h) / 2;
      r.h = h;
    }
  }
  // The item is still added, so an empty bar can go on taking taps.
  if (type_ == ImageType::Filled && fill_amount_ <= 0) item.visible = false;
  list.Add(item);
}

}  // namespace engine
