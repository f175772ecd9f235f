#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/services/InHouseAdView.h"
#include "game/ui/UIViewBase.h"

namespace Game::UI {

// The free-coins popup: opens by itself when the replenish reward is ready and carries the
// claim button; while open it shows the length of the next interval counting down.
class ReplenishView : public UIViewBase {
 public:
  engine::Ptr<engine::SceneObject> notClaimedViewRoot;
  engine::Ptr<engine::Text> coinCountText, nextNotClaimedReplenishRemainingTimeText;
  engine::Ptr<engine::Button> claimButton, closeButton;
  engine::Ptr<InHouseAdView> adView;  // the house-ad banner
  engine::RoutineHandle timerRoutine{};

  // The player claimed the reward (the manager pays).
  static inline engine::Event<> onReplenishRewardClaimed;

  void OnRewardReady();
  void Claim();
  void CloseView();
  // "HH:MM hrs" of whole hours and minutes.
  static std::string FormatTime(int32_t totalSeconds);

  // Opens the popup and reports its house ad's impression.
  void Load() override;
  void Unload() override;

  // Builds the hidden popup under `parent` (a canvas at its top-left).
  static ReplenishView* Build(engine::SceneObject* parent);

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  engine::Routine LabelCountdown(int32_t seconds);
  void StopLabelCountdown();
  engine::UIEvent<>::Id claimId_ = 0, closeId_ = 0;
  bool open_ = false;
};

}  // namespace Game::UI
