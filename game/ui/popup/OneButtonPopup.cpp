/*
 * Builds and runs a one-button message popup. Build creates it once, hidden; each Show refills the
 * lines, replaces the button's action and opens it through the ViewHandler, and Hide takes it out
 * of the registry and closes the top of the stack.
 */
#include "game/ui/popup/OneButtonPopup.h"

#include "game/ui/UIBuilder.h"
#include "game/ui/ViewHandler.h"
#include "game/ui/popup/PopupViewUtil.h"

namespace Game::UI::Popup {

using GlobalConstants::UIViewType;

void OneButtonPopup::Show(const std::vector<std::string>& messages, std::function<void()> onOkay) {
  PopupViewUtil::FillMessages(messageTexts, messages);
  PopupViewUtil::Rewire(firstButton, std::move(onOkay));
  // An earlier use may have left the button disabled.
  SetButtonInteractable(true);
  if (auto* handler = ViewHandler::Instance()) {
    // Must come before Load, which finds the view by its type.
    handler->RegisterView(this, UIViewType::OneButtonPopup);
    handler->Load(UIViewType::OneButtonPopup);
  }
}

void OneButtonPopup::Hide() {
  if (auto* handler = ViewHandler::Instance()) {
    handler->UnRegisterView(this, UIViewType::OneButtonPopup);
    handler->Unload();
  }
}

void OneButtonPopup::SetButtonInteractable(bool interactable) {
  if (firstButton) firstButton->SetInteractable(interactable);
}

OneButtonPopup* OneButtonPopup::Build(engine::SceneObject* parent, const std::string& title) {
  using namespace engine;
  std::vector<Ptr<Text>> labels;
  // Asks for three message labels, so a fourth line passed to Show is dropped.
  SceneObject* root =
      PopupViewUtil::BuildBox(parent, "OneButtonPopup", {900, 540}, title, 3, labels);
  Button* ok = UIBuilder::MakeButton(root->Find("Root/Window/Box"), "FirstButton", {0, 170},
                                     {340, 110}, "OKAY", "ui/button_green", 44);
  // Kept inactive while the component is added and its fields are set, so it becomes active with
  // labels and button in place.
  root->SetActive(false);
  auto* view = root->AddComponent<OneButtonPopup>();
  view->messageTexts = labels;
  view->firstButton = ok;
  root->SetActive(true);
  return view;
}

}  // namespace Game::UI::Popup
