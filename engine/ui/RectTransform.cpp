/*
 * Maps the local rectangle through the owner's world matrix, or a point back through its inverse,
 * to answer questions in design space.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/SceneObject.h"

namespace engine {

SceneObject* RectTransform::CreateObject(std::string name, SceneObject* parent, Vec2 position,
                                         Vec2 size, Vec2 pivot) {
  SceneObject* o = SceneObject::Create(std::move(name), parent);
  o->SetPosition(position);
  o->AddComponent<RectTransform>(size, pivot);
  return o;
}

Vec2 RectTransform::WorldCenter() const {
  return Owner()->WorldMatrix().Apply(LocalRect().Center());
}

// All four corners are mapped because rotation can make any of them the extreme one: a 100 x 100
// square turned by 45 degrees has bounds of about 141 x 141.
Rect RectTransform::WorldBounds() const {
  const Affine m = Owner()->WorldMatrix();
  const Rect r = LocalRect();
  const Vec2 c[4] = {m.Apply({r.x, r.y}), m.Apply({r.Right(), r.y}), m.Apply({r.x, r.Bottom()}),
                     m.Apply({r.Right(), r.Bottom()})};
  float l = c[0].x, t = c[0].y, rt = c[0].x, b = c[0].y;
  for (const Vec2& p : c) {
    l = std::min(l, p.x);
    t = std::min(t, p.y);
    rt = std::max(rt, p.x);
    b = std::max(b, p.y);
  }
  return {l, t, rt - l, b - t};
}

bool RectTransform::ContainsWorld(Vec2 point) const {
  // Testing in local space keeps the check exact under rotation, where the bounding box would
  // accept points outside.
  return LocalRect().Contains(Owner()->WorldMatrix().Inverse().Apply(point));
}

}  // namespace engine
