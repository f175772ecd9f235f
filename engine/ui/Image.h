#pragma once
#include <memory>
#include <string_view>

#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

namespace engine {

// A user-interface picture: a sprite (or a plain colour without one) filling its rectangle,
// whole, nine-sliced, or partly filled (bars, radial timers). Takes taps by default.
class Image : public Graphic {
 public:
  Image() : Graphic(true) {}
  explicit Image(std::shared_ptr<const Sprite> sprite, Color color = Color::White())
      : Graphic(true), sprite_(std::move(sprite)) {
    SetColor(color);
  }

  const std::shared_ptr<const Sprite>& GetSprite() const { return sprite_; }
  void SetSprite(std::shared_ptr<const Sprite> sprite) { sprite_ = std::move(sprite); }
  // Loads the sprite called `name` from the asset library.
  void SetSprite(std::string_view name);

  ImageType Type() const { return type_; }
  void SetType(ImageType type) { type_ = type; }
  FillMethod GetFillMethod() const { return fill_method_; }
  void SetFillMethod(FillMethod method) { fill_method_ = method; }
  // Where filling starts (see FillMethod).
  int FillOrigin() const { return fill_origin_; }
  void SetFillOrigin(int origin) { fill_origin_ = origin; }
  // Share shown, 0..1.
  float FillAmount() const { return fill_amount_; }
  void SetFillAmount(float amount) { fill_amount_ = amount < 0 ? 0 : (amount > 1 ? 1 : amount); }
  bool FillClockwise() const { return fill_clockwise_; }
  void SetFillClockwise(bool clockwise) { fill_clockwise_ = clockwise; }
  // Keeps the sprite's proportions inside the rectangle (simple images).
  bool PreserveAspect() const { return preserve_aspect_; }
  void SetPreserveAspect(bool on) { preserve_aspect_ = on; }
  // Sizes the object's RectTransform to the sprite's pixels.
  void SetNativeSize();

  void Emit(DrawList& list, const DrawContext& context) const override;

 protected:
  Vec2 NaturalSize() const override;

 private:
  std::shared_ptr<const Sprite> sprite_;
  ImageType type_ = ImageType::Simple;
  FillMethod fill_method_ = FillMethod::Horizontal;
  int fill_origin_ = 0;
  float fill_amount_ = 1;
  bool fill_clockwise_ = true;
  bool preserve_aspect_ = false;
};

}  // namespace engine
