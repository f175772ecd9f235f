#pragma once
#include "engine/core/Component.h"

namespace engine {

class SceneObject;

// Fades and locks a whole subtree: its alpha multiplies into every graphic below; with
// interactable off the buttons and toggles below ignore taps; with blocksRaycasts off the
// graphics below let taps through. Groups multiply down the tree unless one ignores its parents.
class CanvasGroup : public Component {
 public:
  float Alpha() const { return alpha_; }
  void SetAlpha(float alpha) { alpha_ = alpha < 0 ? 0 : (alpha > 1 ? 1 : alpha); }
  bool Interactable() const { return interactable_; }
  void SetInteractable(bool on) { interactable_ = on; }
  bool BlocksRaycasts() const { return blocks_raycasts_; }
  void SetBlocksRaycasts(bool on) { blocks_raycasts_ = on; }
  bool IgnoreParentGroups() const { return ignore_parent_groups_; }
  void SetIgnoreParentGroups(bool on) { ignore_parent_groups_ = on; }

  // Whether the enabled groups on `object` and above allow interaction.
  static bool AllowsInteraction(const SceneObject* object);
  // The product of the enabled group alphas on `object` and above.
  static float EffectiveAlpha(const SceneObject* object);

 private:
  float alpha_ = 1;
  bool interactable_ = true;
  bool blocks_raycasts_ = true;
  bool ignore_parent_groups_ = false;
};

}  // namespace engine
