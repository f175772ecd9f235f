#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/ui/UIViewBase.h"

namespace Game::UI::Popup {

// A message of several lines with two buttons, on the view stack while shown.
class TwoButtonPopupView : public UIViewBase {
 public:
  std::vector<engine::Ptr<engine::Text>> messageTexts;
  engine::Ptr<engine::Button> firstButton, secondButton;

  // Fills the lines, connects the buttons (the popup does not close itself), registers, opens.
  void Show(const std::vector<std::string>& messages, std::function<void()> onOkay,
            std::function<void()> onCancel);
  // Unregisters and closes the view on top of the stack.
  void Hide();

  // Builds the hidden popup under `parent` (a canvas at its top-left).
  static TwoButtonPopupView* Build(engine::SceneObject* parent);
};

}  // namespace Game::UI::Popup
