#pragma once
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Vec2.h"

namespace engine {
class Button;
class Image;
class SceneObject;
class Text;
}  // namespace engine

namespace Game::Themes {

// Builders the themed screens share: the full-screen layers, the pictures that take no taps and
// the lobby's loading screen.
class ThemeViewKit {
 public:
  // What a loading screen's view is given.
  struct LoadingScreen {
    engine::SceneObject* root = nullptr;
    engine::Image* fill = nullptr;
    engine::Image* glow = nullptr;  // a child of the fill
    engine::Text* label = nullptr;  // the percentage
    engine::Button* home = nullptr;
  };

  // A full-screen layer with its own canvas, off until its view loads.
  static engine::SceneObject* Layer(engine::SceneObject* parent, const std::string& name,
                                    int sortingOrder);
  // An image that takes no taps.
  static engine::Image* Picture(engine::SceneObject* parent, const std::string& name,
                                engine::Vec2 at, engine::Vec2 size, const std::string& sprite,
                                engine::Color color = engine::Color::White());
  // The loading screen on layer `name`: a backdrop that keeps taps from the lobby behind, the
  // hint at `hintY`, the bar with its fill (in `fillColor`) and glow, "0%" and the home button.
  static LoadingScreen BuildLoadingScreen(engine::SceneObject* lobbyCanvas, const std::string& name,
                                          const std::string& backdrop, const std::string& hint,
                                          float hintY, engine::Color fillColor,
                                          engine::Color textColor);
};

}  // namespace Game::Themes
