#pragma once
#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Vec2.h"
#include "game/frame/Singleton.h"

namespace engine {
class Button;
class SceneObject;
}  // namespace engine

namespace Game::FP {

class SlotMachineSmall;

// One fixed free-spin option of the selection popup: its banner and an optional glow.
struct SelectionData {
  engine::SceneObject* element = nullptr;
  engine::SceneObject* highlighter = nullptr;
};

// The free-spin option choice: three fixed options and the mystery mini-slot. Reports the
// chosen option index 3 s after the choice animation.
class SelectionPopupManager : public Utility::Singleton<SelectionPopupManager> {
 public:
  engine::SceneObject* root = nullptr;
  engine::Vec2 initialScale{1, 1};
  engine::Vec2 targetScale{1.12f, 1.12f};
  float duration = 0.15f;
  float loopDuration = 1.2f;
  std::vector<SelectionData> elementList;
  engine::SceneObject* blocker = nullptr;
  engine::SceneObject* mysteryBanner = nullptr;
  std::function<void(int32_t)> endAction;
  engine::Button* mysteryButton = nullptr;  // the mini-slot's start, unusable once chosen
  SlotMachineSmall* mysterySlot = nullptr;  // the mini-slot itself
  int32_t selectedIndex = 0;
  // Developer cheat: the option the next opening chooses by itself (a fixed index pulses its
  // banner, 3 + p rolls the mini-slot onto mystery outcome p); -1 leaves the choice to the player.
  int32_t cheatIndex = -1;

  // Shows the popup; `onComplete` gets the chosen option index.
  void ShowPopup(std::function<void(int32_t)> onComplete);
  // A fixed option's button: pulses its banner, then HidePopup().
  void ShowAnimation(int32_t index);
  // 3 s later: reports selectedIndex, hides the popup, shows the mystery banner, unblocks.
  void HidePopup();
  // Makes the cheat choice now when one is set and the popup waits for a choice.
  void TakeCheatChoice();
  bool Open() const;
  // Switches the input blocker.
  void SetBlockerState(bool on);
  // Takes the popup's one choice: true for the first choice since ShowPopup, when the option
  // buttons become unusable; false (the tap is ignored) after it.
  bool TryChoose();

  // Pulses of the choice animation: ceil(loopDuration / (2 duration)).
  int PulseCount() const { return static_cast<int>(std::ceil(loopDuration / (2 * duration))); }
  bool Choosing() const { return choosing_; }

 private:
  void SetOptionsUsable(bool on);

  bool choosing_ = false;
};

}  // namespace Game::FP
