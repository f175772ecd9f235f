#pragma once
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Vec2.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "game/progression/wheel/WheelPiece.h"

namespace Game::Modules::SpinWheel {

class SpinTheWheelView;

// A prize block's three stops: off to the side, a little past its place, its place.
struct BounceBlocksAnimationData {
  engine::Ptr<engine::SceneObject> rect;
  engine::Vec2 startPosition, secondPosition, finalPosition;
};

// The wheel view's entrance and exit: prize blocks fly in and fade in, the wheel slides in, the
// rim lights run; after a spin everything leaves and the win panel opens.
class SpinWheelAnima : public engine::Component {
 public:
  float moveDuration = 2, returnDuration = 0.5f, delay = 0.2f, fadeDuration = 1,
        delayBeforeFade = 0.5f, wheelMoveDuration = 2, wheelReturnDuration = 0.5f,
        bulbFadeDuration = 0.5f, bulbLightDelay = 0.2f, bulbStartDelay = 0.01f;
  engine::Vec2 wheelStartPosition, wheelSecondPosition, wheelFinalPosition;
  std::vector<BounceBlocksAnimationData> element;
  std::vector<engine::Ptr<engine::Image>> bulbList;
  engine::Ptr<engine::SceneObject> indicatorIcon;
  engine::Ptr<engine::CanvasGroup> rewardElementParent, wheelElementParent;
  engine::Ptr<engine::SceneObject> wheel;  // the object that slides in and out
  engine::Ptr<SpinTheWheelView> spinTheWheelView;
  std::shared_ptr<const engine::Sprite> bulbOn, bulbOff;

  // The prize blocks fly in and fade in.
  void StartBlocksAnimation();
  // The wheel slides in, then the lights start.
  void StartWheelAnimation();

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnStart() override;

 private:
  void OnSpinStart();
  void OnSpinEnd(const BriskPackage::FortuneWheel::WheelPiece& piece);
  void StartLights(bool ending);
  void KillAll();

  std::vector<engine::Tween::Handle> tweens_;
  engine::Tween::Handle lights_;
  int bulbStep_ = 0;
};

}  // namespace Game::Modules::SpinWheel
