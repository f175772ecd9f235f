#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/SpriteRenderer.h"
#include "engine/ui/Text.h"

namespace Game::Utility {

// Fades a set of sprites in and out together, showing and hiding the object around the fades.
class FadeinOutSpriteRendrer : public engine::Component {
 public:
  std::vector<engine::Ptr<engine::SpriteRenderer>> sprites;
  std::vector<engine::Ptr<engine::Text>> texts;  // kept for the scene data; not faded
  float duration = 0.5f;

  // Shows the object and fades the sprites in over `duration`.
  void Show();
  // Fades the sprites out, then hides the object after `duration` (whole milliseconds).
  void Hide();

 protected:
  void OnCreate() override;

 private:
  void FadeTo(float alpha);
  bool prepared_ = false;
};

}  // namespace Game::Utility
