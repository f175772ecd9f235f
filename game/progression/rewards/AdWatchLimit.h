#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"

namespace Game::UI {

// The watch button of a day of the ad allowance: shows a rewarded ad per click up to the day's
// limit and reports each completed ad with the day's new count.
class AdWatchLimit : public engine::Component {
 public:
  struct AdWatchData {
    int32_t adWatchCount = 0;
  };

  static constexpr int32_t kDefaultClickLimitPerDay = 2;
  // Ads per day; a scene may set another value.
  int32_t ClickLimitPerDay = kDefaultClickLimitPerDay;
  engine::Ptr<engine::Button> myButton;
  bool isButtonLimitExceeded = false;
  // A completed ad, with the day's count after it.
  engine::Event<int32_t> onWatchAdComplete;

  void OnButtonClick();
  void OnWatchAdComplete();
  void OnAdWatchResponse(const AdWatchData& response);
  void UpdateButtonIntractability(bool value);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::UIEvent<>::Id clickId_ = 0;
};

}  // namespace Game::UI
