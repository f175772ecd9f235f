#pragma once
#include <functional>
#include <string>

#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/ui/UIViewBase.h"

namespace Game::UI::Popup {

// A yes/no question on the view stack, registered once as ConfirmationPopup.
class ConfirmationPopupView : public UIViewBase {
 public:
  engine::Ptr<engine::Text> message;
  engine::Ptr<engine::Button> okayButton, cancelButton;

  // Sets the message, connects the buttons (the popup does not close itself) and opens it.
  void Show(const std::string& text, std::function<void()> onOkay, std::function<void()> onCancel);
  // Closes the view on top of the stack.
  void Hide();

  // Builds the hidden popup under `parent` (a canvas at its top-left).
  static ConfirmationPopupView* Build(engine::SceneObject* parent);

 protected:
  void OnCreate() override;
};

}  // namespace Game::UI::Popup
