#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

namespace engine {

// How a sprite renderer meets the masks above it.
enum class MaskInteraction : uint8_t { None, VisibleInsideMask };

// A sprite in the scene (reel symbols, scenery) with its own sorting layer and order, so
// single sprites can be lifted above their neighbours. Its size is its RectTransform's, else the
// sprite's pixels. Takes no taps by default.
class SpriteRenderer : public Graphic {
 public:
  SpriteRenderer() : Graphic(false) { SetMaskable(false); }
  explicit SpriteRenderer(std::shared_ptr<const Sprite> sprite) : SpriteRenderer() {
    sprite_ = std::move(sprite);
  }

  const std::shared_ptr<const Sprite>& GetSprite() const { return sprite_; }
  void SetSprite(std::shared_ptr<const Sprite> sprite) { sprite_ = std::move(sprite); }
  // Loads the sprite called `name` from the asset library.
  void SetSprite(std::string_view name);

  int SortingOrder() const { return sorting_order_; }
  void SetSortingOrder(int order) { sorting_order_ = order; }
  const std::string& SortingLayer() const { return sorting_layer_; }
  void SetSortingLayer(std::string layer) { sorting_layer_ = std::move(layer); }
  // Whether the masks above clip it (VisibleInsideMask) or not (None, the default).
  MaskInteraction GetMaskInteraction() const {
    return Maskable() ? MaskInteraction::VisibleInsideMask : MaskInteraction::None;
  }
  void SetMaskInteraction(MaskInteraction m) {
    SetMaskable(m == MaskInteraction::VisibleInsideMask);
  }
  bool FlipX() const { return flip_x_; }
  void SetFlipX(bool on) { flip_x_ = on; }
  bool FlipY() const { return flip_y_; }
  void SetFlipY(bool on) { flip_y_ = on; }

  void Emit(DrawList& list, const DrawContext& context) const override;

 protected:
  Vec2 NaturalSize() const override;

 private:
  std::shared_ptr<const Sprite> sprite_;
  int sorting_order_ = 0;
  std::string sorting_layer_ = "Default";
  bool flip_x_ = false, flip_y_ = false;
};

}  // namespace engine
