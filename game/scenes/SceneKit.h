#pragma once
#include <string>

#include "engine/core/Color.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Vec2.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Game::Scenes {

// Small builders shared by the scene code: baked sprites by name, texts, buttons with a label.
// Positions are design pixels relative to the parent's centre (a root canvas: top-left origin).
class SceneKit {
 public:
  // A full-screen canvas root (1920 x 1080 design pixels) drawn at `sortingOrder`.
  static engine::SceneObject* MakeCanvas(const std::string& name, int sortingOrder = 0);
  // An object showing the baked sprite `sprite` (sliced when it has borders).
  static engine::Image* MakeImage(engine::SceneObject* parent, const std::string& name,
                                  engine::Vec2 at, engine::Vec2 size, const std::string& sprite,
                                  engine::Color color = engine::Color::White());
  // A text with a soft shadow.
  static engine::Text* MakeText(engine::SceneObject* parent, const std::string& name,
                                engine::Vec2 at, engine::Vec2 size, const std::string& text,
                                float fontSize, engine::Color color = engine::Color::White(),
                                engine::TextAlign align = engine::TextAlign::Center);
  // A button face `sprite` with a bold label (none when `label` is empty).
  static engine::Button* MakeButton(engine::SceneObject* parent, const std::string& name,
                                    engine::Vec2 at, engine::Vec2 size, const std::string& sprite,
                                    const std::string& label = "", float fontSize = 40);
  // The sprite `name` when the library has it, else a white placeholder.
  static void SetSprite(engine::Image* image, const std::string& name);
};

}  // namespace Game::Scenes
