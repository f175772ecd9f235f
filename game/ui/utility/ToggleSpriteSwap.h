#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Toggle.h"

namespace Game::Utility {

// One picture that follows a toggle: sprite1 while on, sprite2 while off.
class ToggleSpriteSwap : public engine::Component {
 public:
  engine::Ptr<engine::Toggle> toggle;
  engine::Ptr<engine::Image> image;
  std::shared_ptr<const engine::Sprite> sprite1, sprite2;

  // Shows the picture of `isOn` (nothing without an image).
  void Apply(bool isOn);

 protected:
  void OnStart() override;
};

}  // namespace Game::Utility
