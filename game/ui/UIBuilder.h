#pragma once
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Vec2.h"

namespace engine {
class SceneObject;
class Text;
class Button;
class Image;
class Toggle;
}  // namespace engine

namespace Game::UI {

// Building blocks for views made in code, in the look of the baked UI kit: popup roots with
// their open and close animations, nine-sliced panels, ribbons, labels and buttons.
class UIBuilder {
 public:
  // A full-screen popup layer under `parent` (a canvas at its top-left), drawn at
  // `sortingOrder`: the object `name` with a Canvas and an Animator ("Open" / "Close"), holding
  // "Root" (faded as a whole) with "Root/Dim" (the darkened screen) and "Root/Window" (centre of
  // the screen, where the box goes). Hidden until "Open".
  static engine::SceneObject* PopupRoot(const std::string& name, engine::SceneObject* parent,
                                        int sortingOrder);
  // Adds the "Open"/"Close" animator to a popup layer made like PopupRoot's.
  static void AddOpenCloseAnimator(engine::SceneObject* root);
  // A nine-sliced panel of the baked sprite `sprite`; it takes taps so nothing behind reacts.
  static engine::SceneObject* Panel(engine::SceneObject* parent, const std::string& name,
                                    engine::Vec2 at, engine::Vec2 size, const char* sprite);
  // A dialog's box: a dark panel of `size` at `at` with its title ribbon `ribbonWidth` wide.
  static engine::SceneObject* TitledBox(engine::SceneObject* parent, engine::Vec2 at,
                                        engine::Vec2 size, const std::string& title,
                                        float ribbonWidth, float titleSize = 44);
  // The round close button in the top-right corner of a box of `size`.
  static engine::Button* CornerClose(engine::SceneObject* box, engine::Vec2 size,
                                     const std::string& name = "CloseButton");
  // The title ribbon, `width` wide.
  static engine::SceneObject* Ribbon(engine::SceneObject* parent, const std::string& name,
                                     engine::Vec2 at, float width);
  // A rich-text label.
  static engine::Text* Label(engine::SceneObject* parent, const std::string& name, engine::Vec2 at,
                             engine::Vec2 size, const std::string& text, float fontSize,
                             engine::Color color = engine::Color::White(), bool bold = false);
  // A baked button face with an optional bold label (child "Label").
  static engine::Button* MakeButton(engine::SceneObject* parent, const std::string& name,
                                    engine::Vec2 at, engine::Vec2 size, const std::string& label,
                                    const char* sprite, float fontSize = 40);
  // A switch row `width` wide: an icon (`iconOff` over it while off), a label and a toggle
  // (object `name`, on at first) at its right end.
  struct Switch {
    engine::Toggle* toggle;
    engine::Image* off;  // the "off" picture, hidden at first
  };
  static Switch SwitchRow(engine::SceneObject* parent, const std::string& name, engine::Vec2 at,
                          const char* iconOn, const char* iconOff, const std::string& label,
                          float width = 760);
  // A picture of the baked sprite `sprite`; it lets taps through.
  static engine::Image* Icon(engine::SceneObject* parent, const std::string& name, engine::Vec2 at,
                             engine::Vec2 size, const char* sprite);
};

}  // namespace Game::UI
