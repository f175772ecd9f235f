/*
 * Offers a choice of three actions whose button names are set at each showing. OnCreate collects
 * the buttons' text labels, Show fills them along with the message lines and connects the actions,
 * then the popup is registered and put on the ViewHandler stack. Hide undoes both, and expects
 * this popup to be on top.
 */
#include "game/ui/popup/ThreeButtonPopupView.h"

#include "engine/core/SceneObject.h"
#include "game/ui/UIBuilder.h"
#include "game/ui/ViewHandler.h"
#include "game/ui/popup/PopupViewUtil.h"

namespace Game::UI::Popup {

using GlobalConstants::UIViewType;

void ThreeButtonPopupView::OnCreate() {
  UIViewBase::OnCreate();
  buttonTexts.clear();
  // A missing button still adds a null entry, so the indexes stay aligned: buttonNames[1] reaches
  // the second button even when the first is null, and FillMessages skips the null.
  for (const auto& button : {firstButton, secondButton, thirdButton})
    buttonTexts.push_back(button ? button->Owner()->GetComponentInChildren<engine::Text>(true)
                                 : nullptr);
}

void ThreeButtonPopupView::Show(const std::vector<std::string>& messages,
                                const std::vector<std::string>& buttonNames,
                                std::function<void()> firstAction,
                                std::function<void()> secondAction,
                                std::function<void()> thirdAction) {
  PopupViewUtil::FillMessages(messageTexts, messages);
  // With fewer than three names, the remaining buttons keep their earlier text, which is empty as
  // built.
  PopupViewUtil::FillMessages(buttonTexts, buttonNames);
  PopupViewUtil::Rewire(firstButton, std::move(firstAction));
  PopupViewUtil::Rewire(secondButton, std::move(secondAction));
  PopupViewUtil::Rewire(thirdButton, std::move(thirdAction));
  // Shows the popup even when there is no handler; the stack is involved only in the block below.
  Load();
  if (auto* handler = ViewHandler::Instance()) {
    handler->RegisterView(this, UIViewType::ThreeButtonPopup);
    handler->Load(UIViewType::ThreeButtonPopup);
  }
}

void ThreeButtonPopupView::Hide() {
  if (auto* handler = ViewHandler::Instance()) {
    handler->UnRegisterView(this, UIViewType::ThreeButtonPopup);
    handler->Unload();
  }
}

ThreeButtonPopupView* ThreeButtonPopupView::Build(engine::SceneObject* parent) {
  using namespace engine;
  std::vector<Ptr<Text>> labels;
  SceneObject* root =
      PopupViewUtil::BuildBox(parent, "ThreeButtonPopup", {1100, 580}, "CHOOSE", 3, labels);
  SceneObject* box = root->Find("Root/Window/Box");
  // Positions 340 apart with a width of 310 leave gaps of 30 between the buttons.
  Button* first =
      UIBuilder::MakeButton(box, "FirstButton", {-340, 190}, {310, 108}, "", "ui/button_green", 40);
  Button* second =
      UIBuilder::MakeButton(box, "SecondButton", {0, 190}, {310, 108}, "", "ui/button_blue", 40);
  Button* third =
      UIBuilder::MakeButton(box, "ThirdButton", {340, 190}, {310, 108}, "", "ui/button_red", 40);
  // OnCreate reads the three buttons, so they have to be assigned before it runs; the root stays
  // inactive until they are.
  root->SetActive(false);
  auto* view = root->AddComponent<ThreeButtonPopupView>();
  view->messageTexts = labels;
  view->firstButton = first;
  view->secondButton = second;
  view->thirdButton = third;
  root->SetActive(true);
  return view;
}

}  // namespace Game::UI::Popup
