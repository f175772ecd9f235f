#pragma once
#include <string>

#include "engine/core/Component.h"
#include "game/frame/constants/SlotType.h"
#include "game/slot_engine/data/SlotConfigSO.h"

namespace engine {
class Button;
class SceneObject;
}  // namespace engine

namespace Game::SlotEngine {

// The lobby's slot entries: each checks the balance against its slot's minimum.
class SlotView : public engine::Component {
 public:
  engine::Button* inHouseAdButton = nullptr;
  engine::Button* grillKingSlotButton = nullptr;
  engine::Button* brewHaulSlotButton = nullptr;
  engine::Button* fiestaParadeSlotButton = nullptr;
  SlotConfigSO grillKingSlotConfig;
  SlotConfigSO brewHaulSlotConfig;
  SlotConfigSO fiestaParadeSlotConfig;
  engine::SceneObject* carouselAdView = nullptr;  // the house-ad carousel

  // Reads the three slots' configurations (their lobby minimums) from the slot assets.
  void LoadSlotConfigs();
  // A slot entry was tapped: its loading view with enough balance, else the ad offer.
  void OnSlotSelected(GlobalConstants::SlotType slot);

 protected:
  void OnStart() override;
};

}  // namespace Game::SlotEngine
