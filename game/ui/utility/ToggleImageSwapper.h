#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UIEvent.h"

namespace Game::Utility {

// Pictures that follow a toggle: image i shows enabledSprites[i] while it is on and
// disabledSprites[i] while it is off.
class ToggleImageSwapper : public engine::Component {
 public:
  std::vector<engine::Ptr<engine::Image>> imageComponents;
  std::vector<std::shared_ptr<const engine::Sprite>> enabledSprites, disabledSprites;
  bool nativeSizeEnabled = true;
  engine::Ptr<engine::Toggle> toggle;

  // Shows the pictures of `isOn`.
  void Apply(bool isOn);

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnStart() override;
  void OnDisable() override;

 private:
  engine::UIEvent<bool>::Id listener_ = 0;
};

}  // namespace Game::Utility
