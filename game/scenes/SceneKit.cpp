/*
 * Wraps the steps of making a canvas, image, text or button so that scene code gets each in one
 * call. MakeButton builds on the others: MakeImage creates the face, the button component joins
 * the face's object, and MakeText adds the label as its child. Callers receive the component and
 * reach its object through Owner().
 */
#include "game/scenes/SceneKit.h"

#include "engine/ui/Assets.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace Game::Scenes {

using engine::Color;
using engine::SceneObject;
using engine::Vec2;

SceneObject* SceneKit::MakeCanvas(const std::string& name, int sortingOrder) {
  SceneObject* root = SceneObject::Create(name);
  auto* canvas = root->AddComponent<engine::Canvas>();
  canvas->SetSortingOrder(sortingOrder);
  // The default order 0 leaves override sorting off; any other value, negative ones included,
  // turns it on so that the order applies.
  canvas->SetOverrideSorting(sortingOrder != 0);
  return root;
}

void SceneKit::SetSprite(engine::Image* image, const std::string& name) {
  // An unknown name leaves the image untouched: one fresh from MakeImage then has no sprite and
  // shows just its colour.
  if (engine::Assets::HasSprite(name)) {
    auto sprite = engine::Assets::LoadSprite(name);
    image->SetSprite(sprite);
    if (sprite->border.Any()) image->SetType(engine::ImageType::Sliced);
  }
}

engine::Image* SceneKit::MakeImage(SceneObject* parent, const std::string& name, Vec2 at, Vec2 size,
                                   const std::string& sprite, Color color) {
  SceneObject* o = engine::RectTransform::CreateObject(name, parent, at, size);
  auto* image = o->AddComponent<engine::Image>(nullptr, color);
  // Plain images let pointer input through to what lies behind them; MakeButton turns this back on
  // for its face.
  image->SetRaycastTarget(false);
  if (!sprite.empty()) SetSprite(image, sprite);
  return image;
}

engine::Text* SceneKit::MakeText(SceneObject* parent, const std::string& name, Vec2 at, Vec2 size,
                                 const std::string& text, float fontSize, Color color,
                                 engine::TextAlign align) {
  SceneObject* o = engine::RectTransform::CreateObject(name, parent, at, size);
  auto* t = o->AddComponent<engine::Text>(text, fontSize, color);
  t->SetAlignment(align);
  t->SetShadow(Color{0, 0, 0, 0.5f}, {0, 3});
  return t;
}

engine::Button* SceneKit::MakeButton(SceneObject* parent, const std::string& name, Vec2 at,
                                     Vec2 size, const std::string& sprite, const std::string& label,
                                     float fontSize) {
  engine::Image* face = MakeImage(parent, name, at, size, sprite);
  face->SetRaycastTarget(true);
  auto* button = face->Owner()->AddComponent<engine::Button>();
  button->SetPressedScale(0.94f);
  if (!label.empty()) {
    // The label box has the face's full size and is shifted by 4 pixels; with wrapping off, a long
    // label stays on one line instead of breaking.
    engine::Text* text =
        MakeText(face->Owner(), "Label", {0, -4}, size, label, fontSize, Color::White());
    text->SetBold(true);
    text->SetWrap(false);
  }
  return button;
}

}  // namespace Game::Scenes
