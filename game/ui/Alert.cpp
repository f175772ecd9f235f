/*
 * Runs a question box whose state is the flag isON plus one stored callback. Show fills the
 * widgets, stores the callback and starts the opening; a button tap then passes through Answer,
 * which empties the stored callback, hides the box and only afterwards calls it. Hide is the
 * closing step shared by the answers, the timer and ForceHide, and does nothing when no question
 * shows. Build creates the widgets in code and connects the buttons to the component.
 */
#include "game/ui/Alert.h"

#include <exception>

#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "game/ui/UIBuilder.h"

namespace Game::UI {

namespace {
constexpr const char* kAutoHide = "AutoHide";
}

void Alert::OnCreate() {
  Utility::Singleton<Alert>::OnCreate();
  // An instance that is not the registered singleton stops here and leaves its widgets untouched.
  if (Instance() != this) return;
  if (!animator) animator = GetComponent<engine::Animator>();
  if (btnLeftTxt) btnLeftTxt->SetText("");
  if (btnRightTxt) btnRightTxt->SetText("");
  if (leftBtn) leftBtn->SetActive(false);
  if (rightBtn) rightBtn->SetActive(false);
}

void Alert::Show(const std::string& title, const std::string& message, float autoHideAfter,
                 bool allowCloseFromOutside, std::function<void(bool)> callback,
                 const std::string& leftButton, const std::string& rightButton) {
  // A request dropped here has its callback neither stored nor called.
  if (isON) return;
  isON = true;
  try {
    if (titleTxt) titleTxt->SetText(title);
    if (msgTxt) msgTxt->SetText(message);
    if (btnLeftTxt) btnLeftTxt->SetText(leftButton);
    if (btnRightTxt) btnRightTxt->SetText(rightButton);
    if (leftBtn) leftBtn->SetActive(!leftButton.empty());
    if (rightBtn) rightBtn->SetActive(!rightButton.empty());
    if (outerCloseBtn) {
      // The outer area is reused by each question, so the previous listener must go first;
      // otherwise a question that forbids closing from outside would still close on a tap there. A
      // permitted outside tap counts as the right button and answers false.
      outerCloseBtn->OnClick().RemoveAllListeners();
      if (allowCloseFromOutside) outerCloseBtn->OnClick().AddListener([this] { OnClickRight(); });
    }
    actionCallback = std::move(callback);
    SetShown(true);
    // The timer calls Hide and not Answer, so running out of time gives no answer. Zero or a
    // negative delay sets no timer.
    if (autoHideAfter > 0) Invoke(kAutoHide, autoHideAfter, [this] { Hide(); });
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("Alert: ") + e.what());
  }
}

void Alert::OnClickLeft() {
  Answer(true);
}

void Alert::OnClickRight() {
  Answer(false);
}

void Alert::Answer(bool yes) {
  // The callback moves into a local, so it outlives the box and a second tap finds nothing to
  // call. The explicit null is needed because a moved-from std::function has no specified content.
  auto callback = std::move(actionCallback);
  actionCallback = nullptr;
  // Hidden before the answer runs: an answer may load another scene, which destroys the box.
  CancelInvoke(kAutoHide);
  Hide();
  // isON is already false here, so the callback may ask the next question through Show.
  if (callback) callback(yes);
}

void Alert::Hide() {
  if (!isON) return;
  isON = false;
  if (leftBtn) leftBtn->SetActive(false);
  if (rightBtn) rightBtn->SetActive(false);
  SetShown(false);
}

void Alert::ForceHide() {
  actionCallback = nullptr;
  CancelInvoke(kAutoHide);
  Hide();
}

// The animator has precedence; the canvas is switched directly only when there is none.
void Alert::SetShown(bool shown) {
  if (animator) {
    animator->ResetTrigger(shown ? "Close" : "Open");  // the later request wins
    animator->SetTrigger(shown ? "Open" : "Close");
  } else if (auto* canvas = GetComponent<engine::Canvas>()) {
    canvas->SetEnabled(shown);
  }
}

Alert* Alert::Build(engine::SceneObject* parent) {
  using namespace engine;
  SceneObject* root = UIBuilder::PopupRoot("Alert", parent, 900);
  SceneObject* content = root->Find("Root");
  auto* outside = content->Find("Dim")->AddComponent<Button>();
  outside->SetColors({Color::White(), Color::White(), Color::White()});
  SceneObject* box =
      UIBuilder::Panel(root->Find("Root/Window"), "Box", {0, 20}, {860, 480}, "ui/panel_dark");
  UIBuilder::Ribbon(box, "Ribbon", {0, -235}, 560);
  Text* title = UIBuilder::Label(box, "Title", {0, -244}, {500, 70}, "", 46, Color::White(), true);
  Text* msg =
      UIBuilder::Label(box, "Message", {0, -40}, {740, 200}, "", 38, Color::FromHex(0xf3e9ff));
  Button* left =
      UIBuilder::MakeButton(box, "LeftButton", {-190, 150}, {320, 110}, "", "ui/button_red", 44);
  Button* right =
      UIBuilder::MakeButton(box, "RightButton", {190, 150}, {320, 110}, "", "ui/button_green", 44);
  root->SetActive(false);  // fields first: the box clears itself when created
  auto* alert = root->AddComponent<Alert>();
  alert->titleTxt = title;
  alert->msgTxt = msg;
  alert->btnLeftTxt = left->Owner()->Find("Label")->GetComponent<Text>();
  alert->btnRightTxt = right->Owner()->Find("Label")->GetComponent<Text>();
  alert->leftBtn = left->Owner();
  alert->rightBtn = right->Owner();
  alert->outerCloseBtn = outside;
  alert->animator = root->GetComponent<Animator>();
  // The click handlers hold this checked pointer, so a click that arrives after the box was
  // destroyed does nothing.
  Ptr<Alert> self = alert;
  left->OnClick().AddListener([self] {
    if (self) self->OnClickLeft();
  });
  right->OnClick().AddListener([self] {
    if (self) self->OnClickRight();
  });
  root->SetActive(true);
  return alert;
}

}  // namespace Game::UI
