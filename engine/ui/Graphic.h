#pragma once
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/ui/DrawItem.h"
#include "engine/ui/Rect.h"

namespace engine {

class DrawList;

// What a graphic inherits from the objects above it while the draw list is built.
struct DrawContext {
  float alpha = 1;             // product of canvas-group alphas
  bool interactable = true;    // canvas groups allow interaction
  bool blocksRaycasts = true;  // canvas groups let graphics take taps
  bool clipped = false;
  Rect clip;  // design-space clip of the masks above
  int layer = 0;
  int order = 0;
  bool inCanvas = false;  // under a canvas (else world content, seen through the view)
};

// Base of everything that draws: images, texts, sprite renderers, particles. Holds the colour,
// a tint that buttons use for their states, whether it takes taps, and whether masks clip it.
class Graphic : public Component {
 public:
  const Color& GetColor() const { return color_; }
  void SetColor(Color color) { color_ = color; }
  float Alpha() const { return color_.a; }
  void SetAlpha(float alpha) { color_.a = alpha; }
  // A colour multiplied into the graphic's own (buttons use it for pressed / disabled looks).
  const Color& Tint() const { return tint_; }
  void SetTint(Color tint) { tint_ = tint; }
  // Whether taps hit this graphic (and stop there); transparent graphics hit too.
  bool RaycastTarget() const { return raycast_target_; }
  void SetRaycastTarget(bool on) { raycast_target_ = on; }
  // Whether masks above clip it.
  bool Maskable() const { return maskable_; }
  void SetMaskable(bool on) { maskable_ = on; }

  // The rectangle it fills in its object's units: the RectTransform's, else its natural size
  // centred on the object.
  virtual Rect LocalRect() const;
  // Adds what it draws to `list`.
  virtual void Emit(DrawList& list, const DrawContext& context) const = 0;

 protected:
  explicit Graphic(bool raycastTarget) : raycast_target_(raycastTarget) {}
  // Its natural size when the object has no RectTransform.
  virtual Vec2 NaturalSize() const { return {100, 100}; }
  // An item with geometry, colour, clip, sorting and tap flags filled in.
  DrawItem MakeItem(const DrawContext& context) const;

 private:
  Color color_ = Color::White();
  Color tint_ = Color::White();
  bool raycast_target_ = true;
  bool maskable_ = true;
};

}  // namespace engine
