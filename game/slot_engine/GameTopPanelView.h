#pragma once
#include <cstdint>

#include "engine/core/Component.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace Game::SlotEngine {

// The top of a slot: the balance counter, home and menu buttons.
class GameTopPanelView : public engine::Component {
 public:
  engine::Text* totalGCText = nullptr;
  engine::Button* menuButton = nullptr;
  engine::Button* homeButton = nullptr;

  static constexpr const char* kLeaveRunTitle = "Free Spins";
  static constexpr const char* kLeaveRunMessage =
      "Leave now? Your free spins will wait here for your return.";

  // Back to the lobby (home button, the menu's exit); during a free-spin run only after the
  // player confirmed leaving it for later.
  static void GoHome();

 protected:
  void OnEnable() override;
  void OnStart() override;
  void OnDisable() override;

 private:
  void OnUserTotalGCUpdated(int64_t oldCoins, int64_t newCoins, bool forced);
  int64_t shown_ = 0;
};

}  // namespace Game::SlotEngine
