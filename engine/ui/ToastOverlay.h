#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {

class SceneObject;
class Text;
class CanvasGroup;

// Shows the toast queue's current message (engine/platform Toast) in a rounded panel at the top
// of the screen, above everything, fading in and out. It takes no taps. Create() makes the one
// overlay object, kept across scene loads.
class ToastOverlay : public Component {
 public:
  static constexpr int kSortingOrder = 30000;
  static constexpr float kFadeSeconds = 0.2f;
  // Sprite of the panel, used when the asset library has it.
  static constexpr const char* kPanelSprite = "ui/toast";

  // Makes the overlay object "ToastOverlay" (once; later calls return the same one).
  static ToastOverlay* Create();

  // The text on show, empty when hidden.
  std::string ShownText() const;

 protected:
  void OnCreate() override;
  void OnUpdate() override;

 private:
  Ptr<SceneObject> panel_;
  Ptr<Component> text_;
  Ptr<Component> group_;
  uint64_t shown_id_ = 0;
  double shown_at_ = 0;
};

}  // namespace engine
