#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Vec2.h"

namespace engine {

class SceneObject;
class Text;
class CanvasGroup;

// Shows the toast queue's current message (engine/platform Toast) in a rounded panel above
// everything, fading in and out. It takes no taps. Create() makes the one overlay object, kept
// across scene loads. A scene says where its toasts go with a root object named kAnchorName (its
// position is the panel's centre), so a toast covers nothing the player watches there; without
// one the panel sits at kDefaultCenter, under the top bar.
class ToastOverlay : public Component {
 public:
  static constexpr int kSortingOrder = 30000;
  static constexpr float kFadeSeconds = 0.2f;
  // Sprite of the panel, used when the asset library has it.
  static constexpr const char* kPanelSprite = "ui/toast";
  static constexpr const char* kAnchorName = "ToastAnchor";
  static constexpr Vec2 kDefaultCenter{960, 200};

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
