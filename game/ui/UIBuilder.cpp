/*
 * Assembles the stock pieces of a code-made view from scene objects, sprites and engine
 * components. The small builders (Panel, Ribbon, Label, Icon, MakeButton) create one object with
 * its image or text, and the larger ones (TitledBox, CornerClose, SwitchRow) combine them using
 * offsets from the parent's centre, y growing downwards. PopupRoot lays out a popup layer whose
 * child names are the paths that AddOpenCloseAnimator animates, so the two must change together.
 * No state is kept between calls.
 */
#include "game/ui/UIBuilder.h"

#include <memory>

#include "engine/core/SceneObject.h"
#include "engine/ui/AnimationClip.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Assets.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

using namespace engine;

namespace Game::UI {

// The Canvas and Animator sit on the outer object, while the clips switch its child "Root" on and
// off; the animator therefore never deactivates its own object. "Dim" is a sibling of "Window", so
// the scaling of the box leaves the darkened screen at full size.
SceneObject* UIBuilder::PopupRoot(const std::string& name, SceneObject* parent, int sortingOrder) {
  SceneObject* root = RectTransform::CreateObject(name, parent, {960, 540}, {1920, 1080});
  auto* canvas = root->AddComponent<Canvas>();
  canvas->SetOverrideSorting(true);
  canvas->SetSortingOrder(sortingOrder);
  SceneObject* content = RectTransform::CreateObject("Root", root, {0, 0}, {1920, 1080});
  content->AddComponent<CanvasGroup>();
  SceneObject* dim = RectTransform::CreateObject("Dim", content, {0, 0}, {1920, 1080});
  auto* shade =
      dim->AddComponent<Image>(Assets::LoadSprite("ui/white"), Color{0.02f, 0.0f, 0.08f, 0.72f});
  shade->SetType(ImageType::Sliced);
  RectTransform::CreateObject("Window", content, {0, 0}, {1920, 1080});
  AddOpenCloseAnimator(root);
  return root;
}

// Tracks find their targets by path below `root`: it needs a child "Root" with a CanvasGroup for
// the alpha, and a "Window" inside that.
void UIBuilder::AddOpenCloseAnimator(SceneObject* root) {
  auto hidden = std::make_shared<AnimationClip>("Hidden", 0.01f);
  hidden->AddTrack("Root", AnimProperty::Active, {{0, 0}});
  auto open = std::make_shared<AnimationClip>("Open", 0.3f);
  // The fade ends at 0.2 s while the window grows until 0.3 s, overshooting full size slightly
  // before it settles. "Shown" then holds the same end values.
  open->AddTrack("Root", AnimProperty::Active, {{0, 1}})
      .AddTrack("Root", AnimProperty::Alpha, {{0, 0, Ease::OutQuad}, {0.2f, 1}})
      .AddTrack("Root/Window", AnimProperty::Scale, {{0, 0.7f, Ease::OutBack}, {0.3f, 1}});
  auto shown = std::make_shared<AnimationClip>("Shown", 0.01f);
  shown->AddTrack("Root", AnimProperty::Active, {{0, 1}})
      .AddTrack("Root", AnimProperty::Alpha, {{0, 1}})
      .AddTrack("Root/Window", AnimProperty::Scale, {{0, 1}});
  auto close = std::make_shared<AnimationClip>("Close", 0.2f);
  // Alpha reaches 0 at 0.18 s, just before "Root" goes inactive at 0.2 s, so the popup has already
  // faded out when it is switched off.
  close->AddTrack("Root", AnimProperty::Active, {{0, 1}, {0.2f, 0}})
      .AddTrack("Root", AnimProperty::Alpha, {{0, 1, Ease::InQuad}, {0.18f, 0}})
      .AddTrack("Root/Window", AnimProperty::Scale, {{0, 1, Ease::InQuad}, {0.2f, 0.85f}});
  auto* animator = root->AddComponent<Animator>();
  animator->AddState("Hidden", hidden)
      .AddState("Open", open)
      .AddState("Shown", shown)
      .AddState("Close", close);
  // Starting from any state lets "Close" cut in while "Open" is still playing, and the other way
  // round. The exit transitions need no trigger: they lead on to the resting states.
  animator->AddTriggerTransition(std::string(Animator::kAnyState), "Open", "Open");
  animator->AddTriggerTransition(std::string(Animator::kAnyState), "Close", "Close");
  animator->AddExitTransition("Open", "Shown");
  animator->AddExitTransition("Close", "Hidden");
}

SceneObject* UIBuilder::Panel(SceneObject* parent, const std::string& name, Vec2 at, Vec2 size,
                              const char* sprite) {
  SceneObject* o = RectTransform::CreateObject(name, parent, at, size);
  auto* img = o->AddComponent<Image>(Assets::LoadSprite(sprite));
  img->SetType(ImageType::Sliced);
  return o;
}

SceneObject* UIBuilder::Ribbon(SceneObject* parent, const std::string& name, Vec2 at, float width) {
  SceneObject* o = RectTransform::CreateObject(name, parent, at, {width, 130});
  auto* img = o->AddComponent<Image>(Assets::LoadSprite("ui/ribbon"));
  img->SetType(ImageType::Sliced);
  img->SetRaycastTarget(false);
  return o;
}

Text* UIBuilder::Label(SceneObject* parent, const std::string& name, Vec2 at, Vec2 size,
                       const std::string& text, float fontSize, Color color, bool bold) {
  SceneObject* o = RectTransform::CreateObject(name, parent, at, size);
  auto* t = o->AddComponent<Text>(text, fontSize, color);
  t->SetBold(bold);
  if (bold) t->SetShadow(Color{0, 0, 0, 0.5f}, {0, 3});
  return t;
}

// The label child is made even for an empty text, so picture-only buttons have one too. It is as
// large as the button, sits 4 units above its centre and stays on one line.
Button* UIBuilder::MakeButton(SceneObject* parent, const std::string& name, Vec2 at, Vec2 size,
                              const std::string& label, const char* sprite, float fontSize) {
  SceneObject* o = RectTransform::CreateObject(name, parent, at, size);
  auto* img = o->AddComponent<Image>(Assets::LoadSprite(sprite));
  img->SetType(ImageType::Sliced);
  auto* button = o->AddComponent<Button>();
  button->SetPressedScale(0.94f);
  Text* t = Label(o, "Label", {0, -4}, size, label, fontSize, Color::White(), true);
  t->SetWrap(false);
  return button;
}

Image* UIBuilder::Icon(SceneObject* parent, const std::string& name, Vec2 at, Vec2 size,
                       const char* sprite) {
  SceneObject* o = RectTransform::CreateObject(name, parent, at, size);
  auto* img = o->AddComponent<Image>(Assets::LoadSprite(sprite));
  img->SetRaycastTarget(false);
  img->SetPreserveAspect(true);
  return img;
}

// The ribbon straddles the top edge. For a height of 600 the edge is at -300 and the 130 high
// ribbon is centred at -295, reaching from -360 to -230. The title is 60 narrower than the ribbon,
// 30 at either end.
SceneObject* UIBuilder::TitledBox(SceneObject* parent, Vec2 at, Vec2 size, const std::string& title,
                                  float ribbonWidth, float titleSize) {
  SceneObject* box = Panel(parent, "Box", at, size, "ui/panel_dark");
  Ribbon(box, "Ribbon", {0, -size.y / 2 + 5}, ribbonWidth);
  Label(box, "Title", {0, -size.y / 2 - 4}, {ribbonWidth - 60, 70}, title, titleSize,
        Color::White(), true);
  return box;
}

// `size` must be the size of `box`, as it is not read from the object. For 800 by 600 the centre
// is (355, -255), so the 90 unit button touches both edges of the corner.
Button* UIBuilder::CornerClose(SceneObject* box, Vec2 size, const std::string& name) {
  return MakeButton(box, name, {size.x / 2 - 45, -size.y / 2 + 45}, {90, 90}, "", "ui/round_close");
}

UIBuilder::Switch UIBuilder::SwitchRow(SceneObject* parent, const std::string& name, Vec2 at,
                                       const char* iconOn, const char* iconOff,
                                       const std::string& label, float width) {
  SceneObject* row = RectTransform::CreateObject(name + "Row", parent, at, {width, 96});
  Icon(row, "Icon", {-width / 2 + 50, 0}, {72, 72}, iconOn);
  Image* off = Icon(row, "OffIcon", {-width / 2 + 50, 0}, {72, 72}, iconOff);
  off->Owner()->SetActive(false);
  // 100 units on the left go to the icon and 240 on the right to the toggle, so `width` must be
  // above 340. At 760 the label is 420 wide and runs from -280 to 140; the toggle begins at 215.
  const float labelWidth = width - 340;
  Label(row, "Label", {-width / 2 + 100 + labelWidth / 2, 0}, {labelWidth, 70}, label, 36,
        Color::White(), true);
  SceneObject* t = RectTransform::CreateObject(name, row, {width / 2 - 90, 0}, {150, 72});
  t->AddComponent<Image>(Assets::LoadSprite("ui/toggle_off"));
  auto* toggle = t->AddComponent<Toggle>();
  toggle->SetCheckmark(Icon(t, "On", {0, 0}, {150, 72}, "ui/toggle_on"));
  // Set without notifying, to match the hidden off picture. The caller receives both pointers and
  // switches that picture from its own toggle handler.
  toggle->SetIsOnWithoutNotify(true);
  return {toggle, off};
}

}  // namespace Game::UI
