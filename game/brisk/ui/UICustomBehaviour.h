#pragma once
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/brisk/ui/CustomBehaviour.h"

namespace BriskTools::UI {

// The user-interface variant: also its rectangle, image and text (each may be absent).
class UICustomBehaviour : public CustomBehaviour {
 public:
  engine::RectTransform* CachedRectTransform() const {
    return GetComponent<engine::RectTransform>();
  }
  engine::Image* CachedImage() const { return GetComponent<engine::Image>(); }
  engine::Text* CachedText() const { return GetComponent<engine::Text>(); }
};

}  // namespace BriskTools::UI
