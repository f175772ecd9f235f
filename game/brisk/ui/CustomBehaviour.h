#pragma once
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace BriskTools::UI {

// A component that keeps its object and placement at hand.
class CustomBehaviour : public engine::Component {
 public:
  engine::SceneObject* CachedObject() const { return Owner(); }
  engine::Transform& CachedTransform() const { return Owner()->GetTransform(); }
};

}  // namespace BriskTools::UI
