#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/ui/UIViewBase.h"

namespace Game::UI::Popup {

// A message of several lines with three named buttons, on the view stack while shown.
class ThreeButtonPopupView : public UIViewBase {
 public:
  std::vector<engine::Ptr<engine::Text>> messageTexts;
  engine::Ptr<engine::Button> firstButton, secondButton, thirdButton;
  // The buttons' labels, collected when created.
  std::vector<engine::Ptr<engine::Text>> buttonTexts;

  // Fills the lines and button labels, connects the three actions, registers and opens.
  void Show(const std::vector<std::string>& messages, const std::vector<std::string>& buttonNames,
            std::function<void()> firstAction, std::function<void()> secondAction,
            std::function<void()> thirdAction);
  // Unregisters and closes the view on top of the stack.
  void Hide();

  // Builds the hidden popup under `parent` (a canvas at its top-left).
  static ThreeButtonPopupView* Build(engine::SceneObject* parent);

 protected:
  void OnCreate() override;
};

}  // namespace Game::UI::Popup
