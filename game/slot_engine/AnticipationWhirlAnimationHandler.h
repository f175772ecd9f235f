#pragma once
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class Animator;
class Image;
}  // namespace engine

namespace Game::SlotEngine {

// The whirl lit around one reel while it waits for a possible scatter.
class AnticipationWhirlAnimationHandler : public engine::Component {
 public:
  std::vector<engine::Image*> anticipationWhirls;  // transparent when idle
  std::vector<engine::Animator*> animators;        // off when idle

  // Switches the players on and fades the whirls in over 0.5 s.
  void StartAnticipationWhirl();
  // Fades the whirls out over 0.5 s, then switches the players off.
  void StopAnticipationWhirl();

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace Game::SlotEngine
