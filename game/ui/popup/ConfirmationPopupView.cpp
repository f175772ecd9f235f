/*
 * Builds a yes/no popup and runs it through ViewHandler. Creation registers it under its type,
 * Show fills it and has the handler load that type, and Hide pops the stack. Show therefore
 * depends on OnCreate having run while a handler existed.
 */
#include "game/ui/popup/ConfirmationPopupView.h"

#include <vector>

#include "game/ui/UIBuilder.h"
#include "game/ui/ViewHandler.h"
#include "game/ui/popup/PopupViewUtil.h"

namespace Game::UI::Popup {

using GlobalConstants::UIViewType;

void ConfirmationPopupView::OnCreate() {
  UIViewBase::OnCreate();
  if (auto* handler = ViewHandler::Instance())
    handler->RegisterView(this, UIViewType::ConfirmationPopup);
}

void ConfirmationPopupView::Show(const std::string& text, std::function<void()> onOkay,
                                 std::function<void()> onCancel) {
  if (message) message->SetText(text);
  // Replaces the actions of the previous question, so one popup can serve many callers. An action
  // that should close the popup has to call Hide itself.
  PopupViewUtil::Rewire(okayButton, std::move(onOkay));
  PopupViewUtil::Rewire(cancelButton, std::move(onCancel));
  if (auto* handler = ViewHandler::Instance()) handler->Load(UIViewType::ConfirmationPopup);
}

void ConfirmationPopupView::Hide() {
  if (auto* handler = ViewHandler::Instance()) handler->Unload();
}

ConfirmationPopupView* ConfirmationPopupView::Build(engine::SceneObject* parent) {
  using namespace engine;
  std::vector<Ptr<Text>> labels;
  SceneObject* root =
      PopupViewUtil::BuildBox(parent, "ConfirmationPopup", {900, 520}, "CONFIRM", 1, labels);
  SceneObject* box = root->Find("Root/Window/Box");
  // YES sits right of centre and NO left: 380 between their positions less a width of 320 leaves a
  // gap of 60.
  Button* okay = UIBuilder::MakeButton(box, "OkayButton", {190, 160}, {320, 110}, "YES",
                                       "ui/button_green", 44);
  Button* cancel = UIBuilder::MakeButton(box, "CancelButton", {-190, 160}, {320, 110}, "NO",
                                         "ui/button_red", 44);
  // Stays inactive until the fields are set, so the popup is never active with its message and
  // buttons still null.
  root->SetActive(false);
  auto* view = root->AddComponent<ConfirmationPopupView>();
  view->message = labels[0];
  view->okayButton = okay;
  view->cancelButton = cancel;
  root->SetActive(true);
  return view;
}

}  // namespace Game::UI::Popup
