/*
 * Asks for a choice between two actions, holding its view type from Show to Hide. Show replaces
 * the text and both actions before the popup goes on the ViewHandler stack; Hide frees the type
 * and pops the top view, so it expects this popup to be there.
 */
#include "game/ui/popup/TwoButtonPopupView.h"

#include "game/ui/UIBuilder.h"
#include "game/ui/ViewHandler.h"
#include "game/ui/popup/PopupViewUtil.h"

namespace Game::UI::Popup {

using GlobalConstants::UIViewType;

void TwoButtonPopupView::Show(const std::vector<std::string>& messages,
                              std::function<void()> onOkay, std::function<void()> onCancel) {
  PopupViewUtil::FillMessages(messageTexts, messages);
  // An empty action leaves its button with no listeners, so a tap on it does nothing and the popup
  // stays open.
  PopupViewUtil::Rewire(firstButton, std::move(onOkay));
  PopupViewUtil::Rewire(secondButton, std::move(onCancel));
  if (auto* handler = ViewHandler::Instance()) {
    // Load looks the view up by type, so registration comes first; a repeated Show finds the type
    // taken and changes nothing here.
    handler->RegisterView(this, UIViewType::TwoButtonPopup);
    handler->Load(UIViewType::TwoButtonPopup);
  }
}

void TwoButtonPopupView::Hide() {
  if (auto* handler = ViewHandler::Instance()) {
    handler->UnRegisterView(this, UIViewType::TwoButtonPopup);
    handler->Unload();
  }
}

TwoButtonPopupView* TwoButtonPopupView::Build(engine::SceneObject* parent) {
  using namespace engine;
  std::vector<Ptr<Text>> labels;
  SceneObject* root =
      PopupViewUtil::BuildBox(parent, "TwoButtonPopup", {940, 560}, "ARE YOU SURE?", 3, labels);
  SceneObject* box = root->Find("Root/Window/Box");
  // The first button is the right-hand one: x 190 against -190, with a width of 330, leaves a gap
  // of 50.
  Button* first = UIBuilder::MakeButton(box, "FirstButton", {190, 180}, {330, 110}, "YES",
                                        "ui/button_green", 44);
  Button* second = UIBuilder::MakeButton(box, "SecondButton", {-190, 180}, {330, 110}, "NO",
                                         "ui/button_red", 44);
  root->SetActive(false);
  auto* view = root->AddComponent<TwoButtonPopupView>();
  view->messageTexts = labels;
  view->firstButton = first;
  view->secondButton = second;
  root->SetActive(true);
  return view;
}

}  // namespace Game::UI::Popup
