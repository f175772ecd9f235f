#pragma once
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"

namespace BriskPackage::FortuneWheel {

// The picture of one piece: an icon, a title and a reward text. The wheel shows the title only.
class WheelPieceView : public engine::Component {
 public:
  engine::Ptr<engine::Image> icon;
  engine::Ptr<engine::Text> title;
  engine::Ptr<engine::Text> reward;

  // Sets the title; the icon and reward stay as built.
  void SetData(const std::shared_ptr<const engine::Sprite>& iconSprite,
               const std::string& titleText, const std::string& rewardText);
  // The piece's placement rectangle (its first child, sized by the wheel).
  engine::SceneObject* GetRect() const;
};

}  // namespace BriskPackage::FortuneWheel
