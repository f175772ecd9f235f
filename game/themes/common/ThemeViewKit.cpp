/*
 * Assembles themed screens out of shared pieces: a layer with its own sorted canvas, pictures that
 * let taps through, and a loading screen made from both. BuildLoadingScreen hands back pointers to
 * the parts a view has to drive; the backdrop, the hint and the bar's back are not among them.
 */
#include "game/themes/common/ThemeViewKit.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/scenes/SceneKit.h"

namespace Game::Themes {

using engine::Color;
using engine::Image;
using engine::SceneObject;
using engine::Vec2;
using Scenes::SceneKit;

SceneObject* ThemeViewKit::Layer(SceneObject* parent, const std::string& name, int sortingOrder) {
  // The position is half of 1920 by 1080, the middle of the screen. Positions inside the layer
  // count from its centre, so a full-size child sits at {0, 0}.
  SceneObject* root = engine::RectTransform::CreateObject(name, parent, {960, 540}, {1920, 1080});
  auto* canvas = root->AddComponent<engine::Canvas>();
  // The override makes the canvas follow its own sorting order instead of that of the canvas it is
  // nested in.
  canvas->SetOverrideSorting(true);
  canvas->SetSortingOrder(sortingOrder);
  canvas->SetEnabled(false);
  return root;
}

Image* ThemeViewKit::Picture(SceneObject* parent, const std::string& name, Vec2 at, Vec2 size,
                             const std::string& sprite, Color color) {
  Image* image = SceneKit::MakeImage(parent, name, at, size, sprite, color);
  image->SetRaycastTarget(false);
  return image;
}

ThemeViewKit::LoadingScreen ThemeViewKit::BuildLoadingScreen(SceneObject* lobbyCanvas,
                                                             const std::string& name,
                                                             const std::string& backdrop,
                                                             const std::string& hint, float hintY,
                                                             Color fillColor, Color textColor) {
  LoadingScreen screen;
  screen.root = Layer(lobbyCanvas, name, 700);
  Image* back = Picture(screen.root, "Backdrop", {0, 0}, {1920, 1080}, backdrop);
  back->SetRaycastTarget(true);  // the lobby behind takes no taps
  SceneKit::MakeText(screen.root, "Hint", {0, hintY}, {1200, 70}, hint, 44, textColor);
  Image* barBack = Picture(screen.root, "BarBack", {0, 300}, {1100, 64}, "ui/loading_bar_bg");
  // The 1080 by 48 fill is centred in the 1100 by 64 back, which leaves a rim of 10 at each side
  // and 8 above and below.
  screen.fill =
      Picture(barBack->Owner(), "Fill", {0, 0}, {1080, 48}, "ui/loading_bar_fill", fillColor);
  screen.fill->SetType(engine::ImageType::Filled);
  screen.fill->SetFillMethod(engine::FillMethod::Horizontal);
  // Starts empty to agree with the "0%" label below.
  screen.fill->SetFillAmount(0);
  // Half of the fill's 1080 width is 540, so the glow starts on the fill's left edge, where an
  // empty bar ends.
  screen.glow = Picture(screen.fill->Owner(), "Glow", {-540, 0}, {90, 90}, "ui/loading_glow");
  screen.label =
      SceneKit::MakeText(screen.root, "Progress", {0, 380}, {300, 70}, "0%", 48, textColor);
  screen.home =
      SceneKit::MakeButton(screen.root, "HomeButton", {-860, -470}, {110, 110}, "ui/round_home");
  return screen;
}

}  // namespace Game::Themes
