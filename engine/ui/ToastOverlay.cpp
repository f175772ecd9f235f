/*
 * Mirrors the toast queue's current message onto one panel that is built once and then reused.
 * OnCreate builds the canvas, panel and label and keeps handles to them; OnUpdate polls
 * Toast::Current(), redoing text, size and position only when the message id changes, but opacity
 * on each frame a message is current. The component sits on the root, not the panel, so hiding the
 * panel doesn't stop the polling.
 */
#include "engine/ui/ToastOverlay.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/platform/Toast.h"
#include "engine/ui/Assets.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ShapeSprites.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextMetrics.h"

namespace engine {

ToastOverlay* ToastOverlay::Create() {
  if (SceneObject* existing = Engine::Find("ToastOverlay"))
    if (auto* overlay = existing->GetComponent<ToastOverlay>()) return overlay;
  SceneObject* root = SceneObject::Create("ToastOverlay");
  root->DontDestroyOnLoad();
  return root->AddComponent<ToastOverlay>();
}

void ToastOverlay::OnCreate() {
  auto* canvas = Owner()->AddComponent<Canvas>();
  canvas->SetSortingOrder(kSortingOrder);
  SceneObject* panel =
      RectTransform::CreateObject("Panel", Owner(), kDefaultCenter, {600, 90});
  // The baked toast panel when the art has one, else a dark rounded panel drawn in code.
  const bool baked = Assets::HasSprite(kPanelSprite);
  auto* bg = baked ? panel->AddComponent<Image>(Assets::LoadSprite(kPanelSprite))
                   : panel->AddComponent<Image>(ShapeSprites::RoundedRect(24),
                                                Color{0.08f, 0.06f, 0.14f, 0.92f});
  bg->SetType(ImageType::Sliced);
  bg->SetRaycastTarget(false);
  auto* group = panel->AddComponent<CanvasGroup>();
  group->SetBlocksRaycasts(false);
  group->SetAlpha(0);
  SceneObject* label = RectTransform::CreateObject("Text", panel, {0, 0}, {560, 70});
  auto* text = label->AddComponent<Text>("", 34, Color::White());
  text->SetWrap(false);
  panel_ = panel;
  text_ = text;
  group_ = group;
  panel->SetActive(false);
}

std::string ToastOverlay::ShownText() const {
  auto* panel = panel_.Get();
  auto* text = dynamic_cast<Text*>(text_.Get());
  return panel && panel->ActiveSelf() && text ? text->GetText() : std::string();
}

void ToastOverlay::OnUpdate() {
  SceneObject* panel = panel_.Get();
  auto* text = dynamic_cast<Text*>(text_.Get());
  auto* group = dynamic_cast<CanvasGroup*>(group_.Get());
  if (!panel || !text || !group) return;
  const auto current = Toast::Current();
  if (!current) {
    // With the id forgotten, the next toast goes through the full setup below and fades in from a
    // new start time.
    shown_id_ = 0;
    panel->SetActive(false);
    return;
  }
  const double now = Time::RealTime();
  if (current->id != shown_id_) {
    shown_id_ = current->id;
    shown_at_ = now;
    text->SetText(current->text);
    // Must follow SetText, since the measured style carries the text.
    const Vec2 size = TextMetrics::Measure(text->Style());
    // Leaves 40 pixels each side of the text: 400 wide gives a 480 panel and a 440 label, while
    // 100 wide would give 180 and is raised to 300.
    const float w = std::clamp(size.x + 80, 300.f, Screen::kDesignWidth - 200);
    panel->GetComponent<RectTransform>()->SetSize({w, std::max(90.f, size.y + 36)});
    text->Owner()->GetComponent<RectTransform>()->SetSize({w - 40, size.y + 10});
    const SceneObject* anchor = Engine::Find(kAnchorName);
    // The anchor is read once per message, so moving it later affects only the next toast.
    panel->SetPosition(anchor && anchor->ActiveInHierarchy() ? anchor->WorldPosition()
                                                             : kDefaultCenter);
    panel->SetActive(true);
  }
  const float age = static_cast<float>(now - shown_at_);
  const float left = current->seconds - age;
  // The nearer end of the toast's life sets the opacity: 0.1 s after the start or before the end
  // gives 0.5. A toast shorter than twice kFadeSeconds never becomes fully opaque.
  group->SetAlpha(std::clamp(std::min(age, left) / kFadeSeconds, 0.f, 1.f));
}

}  // namespace engine
