/*
 * Tints picture and text alike; SetActive changes only the colour and the active_ flag, not
 * whether the object is shown.
 */
#include "game/themes/gk/GKFreeSpinBurgerLable.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Game::GK {

void GKFreeSpinBurgerLable::SetActive(bool active) {
  active_ = active;
  const float v = active ? 1.0f : kInactiveGrey;
  const engine::Color colour{v, v, v, 1};
  if (image) image->SetColor(colour);
  if (text) text->SetColor(colour);
}

}  // namespace Game::GK
