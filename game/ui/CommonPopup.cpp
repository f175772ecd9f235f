/*
 * Shows one reusable message box, filled from a CommonPopupData record, by switching its canvas on
 * and off; the canvas state is the only record of whether it shows. ShowPopup writes the texts,
 * keeps the buttons that have an action and attaches handlers that close the box before running
 * that action. HidePopup stops the automatic close and, on request, clears texts and handlers.
 * That reset matters between two boxes, because ShowPopup adds click handlers without removing
 * earlier ones.
 */
#include "game/ui/CommonPopup.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/UIBuilder.h"

namespace Game::UI {

namespace {
constexpr const char* kAutoHide = "AutoHide";
// Offsets from the middle of the box, shared by Build and ShowPopup so that both place the buttons
// alike.
constexpr float kButtonX = 190;
constexpr float kButtonY = 180;

void SetLabel(const engine::Ptr<engine::Text>& label, const std::string& text) {
  if (label) label->SetText(text);
}
}  // namespace

void CommonPopup::OnCreate() {
  Utility::Singleton<CommonPopup>::OnCreate();
  if (Instance() != this) return;
  // A canvas assigned beforehand, as Build does, is kept; the lookup serves a box set up without
  // one.
  if (!canvas) canvas = GetComponent<engine::Canvas>();
}

void CommonPopup::ShowPopup(const CommonPopupData& data) {
  if (data.time > 0) {
    CancelInvoke(kAutoHide);
    // Copied because `data` is only a reference and may be gone when the timer fires.
    auto onHide = data.OnHideAction;
    // OnHideAction belongs to the timed close alone: closing by a button or by HidePopup does not
    // run it.
    Invoke(kAutoHide, data.time, [this, onHide] {
      HidePopup(true);
      if (onHide) onHide();
    });
  }
  SetLabel(titleText, data.title);
  if (ribbon) ribbon->SetActive(!data.title.empty());
  SetLabel(bodyText, data.body);
  // Holds references to the members and to `data`, so it must not outlive this call.
  struct Side {
    engine::Ptr<engine::Button>& button;
    engine::Ptr<engine::Text>& label;
    const std::string& text;
    const std::function<void()>& action;
  };
  for (const Side& side :
       {Side{positiveBtn, positiveBtnText, data.positiveBtnText, data.positiveBtnAction},
        Side{negativeBtn, negativeBtnText, data.negativeBtnText, data.negativeBtnAction}}) {
    if (!side.button) continue;
    // The action decides, not the label: a button with a text but no action stays hidden.
    if (!side.action) {
      side.button->Owner()->SetActive(false);
      continue;
    }
    side.button->Owner()->SetActive(true);
    SetLabel(side.label, side.text);
    auto action = side.action;
    // Hidden before the action runs: an action may load another scene, which destroys the box,
    // or show the next box, which must stay.
    side.button->OnClick().AddListener([this, action] {
      HidePopup(true);
      action();
    });
  }
  // A single button sits in the middle of the box.
  if (positiveBtn && negativeBtn) {
    // Read after the loop has set both flags. With two buttons they sit at x 190 and -190; with
    // one, it sits at 0.
    const bool both = positiveBtn->Owner()->ActiveSelf() && negativeBtn->Owner()->ActiveSelf();
    positiveBtn->Owner()->SetPosition({both ? kButtonX : 0.f, kButtonY});
    negativeBtn->Owner()->SetPosition({both ? -kButtonX : 0.f, kButtonY});
  }
  // Enabled last, so the box appears with its content and layout in place.
  if (canvas) canvas->SetEnabled(true);
}

void CommonPopup::HidePopup(bool isReset) {
  // A pending automatic close belongs to the box that was shown; it must not close a later one.
  CancelInvoke(kAutoHide);
  if (canvas) canvas->SetEnabled(false);
  if (isReset) ResetPopupData();
}

// Button and ribbon visibility stay as they are, since the next ShowPopup sets them again.
void CommonPopup::ResetPopupData() {
  SetLabel(titleText, "");
  SetLabel(bodyText, "");
  SetLabel(positiveBtnText, "");
  SetLabel(negativeBtnText, "");
  if (positiveBtn) positiveBtn->OnClick().RemoveAllListeners();
  if (negativeBtn) negativeBtn->OnClick().RemoveAllListeners();
}

CommonPopup* CommonPopup::Build(engine::SceneObject* parent) {
  using namespace engine;
  SceneObject* root = RectTransform::CreateObject("CommonPopup", parent, {960, 540}, {1920, 1080});
  auto* layer = root->AddComponent<Canvas>();
  layer->SetOverrideSorting(true);
  layer->SetSortingOrder(800);
  layer->SetEnabled(false);
  SceneObject* dim = UIBuilder::Panel(root, "Dim", {0, 0}, {1920, 1080}, "ui/white");
  dim->GetComponent<Image>()->SetColor(Color{0.02f, 0.0f, 0.08f, 0.72f});
  SceneObject* box = UIBuilder::Panel(root, "Box", {0, 20}, {980, 560}, "ui/panel_dark");
  SceneObject* ribbon = UIBuilder::Ribbon(box, "Ribbon", {0, -275}, 620);
  Text* title = UIBuilder::Label(box, "Title", {0, -284}, {560, 70}, "", 46, Color::White(), true);
  Text* body =
      UIBuilder::Label(box, "Body", {0, -50}, {920, 260}, "", 38, Color::FromHex(0xf3e9ff));
  // The positive button is on the right here, whereas the Alert box has its yes button on the
  // left.
  Button* positive = UIBuilder::MakeButton(box, "PositiveButton", {kButtonX, kButtonY}, {330, 112},
                                           "", "ui/button_green", 44);
  Button* negative = UIBuilder::MakeButton(box, "NegativeButton", {-kButtonX, kButtonY}, {330, 112},
                                           "", "ui/button_red", 44);
  // Kept inactive until the fields are set, so that OnCreate finds the canvas already assigned.
  root->SetActive(false);
  auto* popup = root->AddComponent<CommonPopup>();
  popup->titleText = title;
  popup->bodyText = body;
  popup->positiveBtn = positive;
  popup->negativeBtn = negative;
  popup->positiveBtnText = positive->Owner()->Find("Label")->GetComponent<Text>();
  popup->negativeBtnText = negative->Owner()->Find("Label")->GetComponent<Text>();
  popup->canvas = layer;
  popup->ribbon = ribbon;
  root->SetActive(true);
  return popup;
}

}  // namespace Game::UI
