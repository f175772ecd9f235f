/*
 * Slides a panel in and out with a matching fade. Show and Hide start the tweens, and Show can
 * also schedule a later Hide; when the way out ends, the panel and blocker are switched off and
 * `actionOnClose` runs. OnEnable parks the panel out of place and transparent and makes the listed
 * buttons call Hide, and OnDisable takes those handlers off again.
 */
#include "game/ui/PopupHandler.h"

#include "engine/core/Screen.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/UIBuilder.h"

namespace Game::UI {

namespace {
constexpr const char* kAutoHide = "AutoHide";
}

void PopupHandler::OnEnable() {
  if (popupPanel) popupPanel->SetPosition({0, engine::Screen::kDesignHeight});
  if (canvasGroup) canvasGroup->SetAlpha(0);
  // The empty action leaves `actionOnClose` as it is, and the 0 means no automatic close.
  if (showOnEnable) Show({}, 0);
  for (const auto& button : btnList)
    if (button)
      hideListeners_.push_back({button, button->OnClick().AddListener([this] { Hide(); })});
}

void PopupHandler::OnDisable() {
  // Removes just the handlers OnEnable added, by id, so handlers added elsewhere stay. Clearing
  // the list keeps old ids out of the next round.
  for (auto& [button, id] : hideListeners_)
    if (button) button->OnClick().RemoveListener(id);
  hideListeners_.clear();
}

void PopupHandler::Show(std::function<void()> endAction, float delay) {
  // An empty `endAction` keeps the stored one. Closing does not clear it either, so it runs again
  // on later closes until replaced.
  if (endAction) actionOnClose = std::move(endAction);
  ShowAnimation(std::nullopt);
  // Cancelled even when `delay` is 0, so an earlier timer cannot close the newly shown panel.
  CancelInvoke(kAutoHide);
  if (delay > 0) Invoke(kAutoHide, delay, [this] { Hide(); });
}

void PopupHandler::Hide() {
  // After a manual close the pending automatic one must not hit a later Show.
  CancelInvoke(kAutoHide);
  HideAnimation();
}

void PopupHandler::SetText(const std::string& txt) {
  if (amountText) amountText->SetText(txt);
}

void PopupHandler::ShowAnimation(std::optional<std::string> text, engine::Vec2 from,
                                 engine::Vec2 to) {
  using namespace engine;
  if (!popupPanel) return;
  SceneObject* panel = popupPanel.Get();
  panel->SetActive(true);
  if (blocker) blocker->SetActive(true);
  if (text) SetText(*text);
  // A zero vector stands for "not given" and selects the configured position, so an explicit (0,
  // 0) cannot override it.
  const Vec2 start = from == Vec2{} ? startPosition : from;
  const Vec2 end = to == Vec2{} ? endPosition : to;
  // Stops a slide still under way, which would otherwise compete with the new one for the
  // position.
  Tweens::Kill(panel);
  panel->SetPosition(start);
  Tween::LocalMove(panel, end, startAnimationDuration)->SetEase(Ease::OutExpo);
  if (canvasGroup) {
    Tweens::Kill(canvasGroup.Get());
    Ptr<CanvasGroup> group = canvasGroup;
    // The fade starts from the current alpha, so a panel caught halfway out brightens from there,
    // although its position jumps to `start`.
    Tween::To([group] { return group ? group->Alpha() : 1.f; },
              [group](float a) {
                if (group) group->SetAlpha(a);
              },
              1.f, startAnimationDuration)
        ->SetTarget(group.Get())
        ->SetLink(group.Get());
  }
}

void PopupHandler::HideAnimation() {
  using namespace engine;
  if (!popupPanel) return;
  SceneObject* panel = popupPanel.Get();
  Tweens::Kill(panel);
  Tween::LocalMove(panel, startPosition, endAnimationDuration)->SetEase(Ease::InExpo);
  Ptr<PopupHandler> self = this;
  auto finish = [self] {
    if (!self) return;
    if (self->popupPanel) self->popupPanel->SetActive(false);
    if (self->blocker) self->blocker->SetActive(false);
    // Runs last, so an action that shows the panel again is not undone by the two SetActive calls.
    if (self->actionOnClose) self->actionOnClose();
  };
  if (canvasGroup) {
    Tweens::Kill(canvasGroup.Get());
    Ptr<CanvasGroup> group = canvasGroup;
    Tween::To([group] { return group ? group->Alpha() : 0.f; },
              [group](float a) {
                if (group) group->SetAlpha(a);
              },
              0.f, endAnimationDuration)
        ->SetTarget(group.Get())
        ->SetLink(this)
        ->OnComplete(finish);
  } else {
    // With no fade to hang `finish` on, a plain delay as long as the slide takes its place.
    Tween::DelayedCall(endAnimationDuration, finish)->SetLink(this);
  }
}

void PopupHandler::SetButtonAction(const std::vector<std::function<void()>>& actions) {
  // Stops at the shorter of the two lists; an empty action leaves its button unchanged.
  for (size_t i = 0; i < btnList.size() && i < actions.size(); ++i) {
    if (!btnList[i] || !actions[i]) continue;
    // This also drops the Hide handler from OnEnable, so the new action must call Hide itself if
    // the tap is to close the panel.
    btnList[i]->OnClick().RemoveAllListeners();
    btnList[i]->OnClick().AddListener(actions[i]);
  }
}

void PopupHandler::RemoveButtonAction(engine::Button* button) {
  if (button) button->OnClick().RemoveAllListeners();
}

void PopupHandler::RemoveButtonAction() {
  for (const auto& button : btnList)
    if (button) button->OnClick().RemoveAllListeners();
}

PopupHandler* PopupHandler::Build(engine::SceneObject* parent, const std::string& name,
                                  const std::string& title) {
  using namespace engine;
  SceneObject* holder = RectTransform::CreateObject(name, parent, {960, 540}, {1920, 1080});
  SceneObject* block = UIBuilder::Panel(holder, "Blocker", {0, 0}, {1920, 1080}, "ui/white");
  block->GetComponent<Image>()->SetColor(Color{0.02f, 0.0f, 0.08f, 0.55f});
  block->SetActive(false);
  SceneObject* panel = UIBuilder::Panel(holder, "Panel", {0, 0}, {1000, 420}, "ui/panel_blue");
  auto* group = panel->AddComponent<CanvasGroup>();
  UIBuilder::Ribbon(panel, "Ribbon", {0, -200}, 600);
  UIBuilder::Label(panel, "Title", {0, -209}, {520, 70}, title, 44, Color::White(), true);
  Text* amount = UIBuilder::Label(panel, "Amount", {0, -20}, {900, 120}, "", 72,
                                  Color::FromHex(0xffd54a), true);
  Button* close = UIBuilder::MakeButton(panel, "CloseButton", {0, 130}, {320, 104}, "COLLECT",
                                        "ui/button_green", 42);
  panel->SetActive(false);
  // The holder is activated only after the fields are set, since OnEnable uses the panel, the
  // group and `btnList`. The panel itself stays inactive until shown.
  holder->SetActive(false);
  auto* handler = holder->AddComponent<PopupHandler>();
  handler->popupPanel = panel;
  handler->canvasGroup = group;
  handler->startPosition = {0, Screen::kDesignHeight};
  handler->endPosition = {0, 0};
  handler->btnList = {close};
  handler->amountText = amount;
  handler->blocker = block;
  holder->SetActive(true);
  return handler;
}

}  // namespace Game::UI
