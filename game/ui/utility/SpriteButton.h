#pragma once
#include "engine/core/Component.h"
#include "engine/core/PointerHandler.h"
#include "engine/ui/UIEvent.h"

namespace Game::Utility {

// A tap on a scene sprite (not a user-interface element): a press released over the sprite
// raises onClick. The sprite renderer on the object becomes its tap area.
class SpriteButton : public engine::Component, public engine::PointerHandler {
 public:
  engine::UIEvent<> onClick;

  void OnPointerClick(const engine::PointerEvent&) override;

 protected:
  void OnCreate() override;
};

}  // namespace Game::Utility
