#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/ui/UIViewBase.h"

namespace Game::UI::Popup {

// A message of several lines with one button, on the view stack while shown.
class OneButtonPopup : public UIViewBase {
 public:
  std::vector<engine::Ptr<engine::Text>> messageTexts;
  engine::Ptr<engine::Button> firstButton;

  // Fills the lines, connects the button (made interactable again), registers and opens.
  void Show(const std::vector<std::string>& messages, std::function<void()> onOkay);
  // Unregisters and closes the view on top of the stack.
  void Hide();
  void SetButtonInteractable(bool interactable);

  // Builds the hidden popup under `parent` (a canvas at its top-left), titled `title`.
  static OneButtonPopup* Build(engine::SceneObject* parent, const std::string& title = "NOTICE");
};

}  // namespace Game::UI::Popup
