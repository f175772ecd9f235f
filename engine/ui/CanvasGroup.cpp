/*
 * Both queries walk from the object up through its parents and combine the enabled groups they
 * meet.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/SceneObject.h"

namespace engine {

bool CanvasGroup::AllowsInteraction(const SceneObject* object) {
  for (const SceneObject* o = object; o; o = o->Parent()) {
    for (auto* g : o->GetComponents<CanvasGroup>()) {
      if (!g->Enabled()) continue;
      if (!g->interactable_) return false;
      // Checked after the group's own flag, so a group that ignores its parents can still block.
      if (g->ignore_parent_groups_) return true;
    }
  }
  return true;
}

float CanvasGroup::EffectiveAlpha(const SceneObject* object) {
  float a = 1;
  for (const SceneObject* o = object; o; o = o->Parent()) {
    for (auto* g : o->GetComponents<CanvasGroup>()) {
      if (!g->Enabled()) continue;
      // Nested groups multiply: 0.5 inside 0.5 gives 0.25.
      a *= g->alpha_;
      if (g->ignore_parent_groups_) return a;
    }
  }
  return a;
}

}  // namespace engine
